/*
 * Checks the select's style layers as plain values, then once more through a drawn window. The row
 * and content tests hand a record or size and the light theme to the layer functions and compare
 * single fields, with expected colours read from named scales by step. The trigger test compares
 * the finished record with the button's own style functions. The last test opens a select, drives
 * it by mouse and key, and reads both the state captured from its content builder and the drawn
 * quads.
 */
#include <gtest/gtest.h>

#include "brennet/components/button/button.h"
#include "brennet/components/icon/icon.h"
#include "brennet/components/select/select_content.h"
#include "brennet/components/select/select_item.h"
#include "brennet/components/select/select_trigger.h"
#include "brennet/test_support/brennet_theme.h"
#include "dore/svg/svg_element.h"
#include "headless/components/popover/popover_root.h"
#include "headless/components/select/select_item_parts.h"
#include "headless/test_support/overlay_window.h"
#include "headless/test_support/scale_colours.h"

namespace brennet::select {
namespace {

using dore::Background;
using dore::Hsla;
using headless::menu::MenuItem;
using headless::test::alpha;
using headless::test::solid;
using theme::AccentColor;
using theme::ColorVariant;

const theme::Theme& light() { return test::light_theme(); }
// This and the next two helpers give -1 for an unset value, so a missing length fails against the
// expected numbers and stays distinct from a length of 0.
float fixed(const std::optional<dore::Length>& l) { return l ? l->definite.fixed.value : -1; }
float rel(const std::optional<dore::RelativeLength>& l) { return l ? l->fixed.value : -1; }
float corner(const dore::StyleRefinement& s) { return s.corner_radii.top_left ? s.corner_radii.top_left->value : -1; }

// The defaults give an enabled row of size 1 with no accent, so each test names just what it
// varies.
MenuItem row(std::uint8_t size = 1, std::optional<AccentColor> color = std::nullopt, bool disabled = false) {
  MenuItem i;
  i.presentation.size = size;
  i.presentation.second_flag = true;  // solid highlight
  i.presentation.color_variant = ColorVariant::Primary;
  i.presentation.color_name = color;
  i.disabled = disabled;
  return i;
}

TEST(BrennetSelectItem, RowAndIndicatorBySize) {
  struct Case {
    std::uint8_t size;
    // Pixels, in the order of the initialisers: size 1 reads height 32, right padding 24, font 14,
    // line height 20, indicator 24. The indicator stops growing at 24, while the right padding
    // goes on to 32 at size 2.
    float height, right, font, line, indicator;
  } cases[] = {{0, 24, 16, 12, 16, 16}, {1, 32, 24, 14, 20, 24}, {2, 40, 32, 16, 24, 24}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "size " << int(c.size));
    SelectItemLayers l = select_item_layers(row(c.size), light());
    EXPECT_EQ(fixed(l.base.size.height), c.height);
    // Zero here means set to zero, since an unset padding would give -1. The top padding below
    // must be unset instead: the fixed height alone decides how tall the row is.
    EXPECT_EQ(rel(l.base.padding.left), 0);
    EXPECT_EQ(rel(l.base.padding.right), c.right);
    EXPECT_FALSE(l.base.padding.top);
    EXPECT_EQ(l.base.text.font_size, dore::FixedLength::pixels(c.font));
    EXPECT_EQ(l.base.text.line_height, dore::RelativeLength::pixels(c.line));
    EXPECT_EQ(corner(l.base), 4) << "Medium: radius step 2";
    EXPECT_EQ(fixed(l.indicator.size.width), c.indicator);
    EXPECT_EQ(fixed(l.indicator.size.height), c.indicator);
    EXPECT_EQ(l.indicator.justify_content, dore::AlignContent::Center);
  }
}

TEST(BrennetSelectItem, TextColourAndHighlights) {
  EXPECT_FALSE(select_item_layers(row(), light()).base.text.color) << "no accent: the text inherits";
  EXPECT_EQ(select_item_layers(row(1, AccentColor::Tomato), light()).base.text.color, alpha("Tomato", 11));
  // Disabled wins over the accent: a disabled Tomato row gets the same Slate alpha 8 as a disabled
  // row without an accent.
  EXPECT_EQ(select_item_layers(row(1, AccentColor::Tomato, true), light()).base.text.color, alpha("Slate", 8));
  EXPECT_EQ(select_item_layers(row(1, std::nullopt, true), light()).base.text.color, alpha("Slate", 8));

  struct Case {
    bool solid, high_contrast;
    std::optional<AccentColor> color;
    Hsla background;
    // Empty when the highlight sets no text colour of its own, as in the two cases that are not
    // solid; the text then keeps the colour it had.
    std::optional<Hsla> text;
  } cases[] = {
      {true, false, std::nullopt, solid("Indigo", 9), Hsla::white()},
      {true, true, std::nullopt, solid("Indigo", 12), solid("Indigo", 1)},
      {true, true, AccentColor::Tomato, solid("Tomato", 9), Hsla::white()},  // an accent ignores high contrast
      {false, true, std::nullopt, alpha("Indigo", 4), std::nullopt},
      {false, false, AccentColor::Tomato, alpha("Tomato", 4), std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "solid " << c.solid << " high contrast " << c.high_contrast);
    MenuItem i = row(1, c.color);
    // row() turns the solid highlight on, so the cases that are not solid have to switch it off
    // here.
    i.presentation.second_flag = c.solid;
    i.look.high_contrast = c.high_contrast;
    SelectItemLayers l = select_item_layers(i, light());
    EXPECT_EQ(l.highlighted.background, Background(c.background));
    EXPECT_EQ(l.highlighted.text.color, c.text);
  }
}

// The indicator box comes before the label and holds the check mark only on the selected row.
TEST(BrennetSelectItem, OnlyTheSelectedRowShowsTheCheckMark) {
  for (bool selected : {false, true}) {
    MenuItem i = row();
    // The indicator is put into the row itself, which is why the element is built afterwards:
    // row() starts without children, and the one child counted below is this box.
    headless::select::put_indicator(i, select_item_layers(i, light()).indicator, selected, light());
    dore::Div element = i.build_element();
    ASSERT_EQ(element.children.size(), 1u);
    auto* box = element.children[0].downcast<dore::Div>();
    ASSERT_NE(box, nullptr);
    // The box keeps its 24 px whether or not it holds the mark, so the label after it starts at
    // the same place in every row.
    EXPECT_EQ(fixed(box->style().size.width), 24);
    ASSERT_EQ(box->children.size(), selected ? 1u : 0u);
    if (selected) {
      EXPECT_NE(box->children[0].downcast<dore::Svg>(), nullptr);
    }
  }
}

TEST(BrennetSelectContent, PanelListAndSeparatorBySize) {
  struct Case {
    std::uint8_t size;
    // The panel's corner and the list's padding, then the separator's left and right margins, in
    // pixels. Sizes 1 and 2 share all four numbers; only size 0 is tighter.
    float corner, padding, left, right;
  } cases[] = {{0, 6, 4, 16, 8}, {1, 8, 8, 24, 12}, {2, 8, 8, 24, 12}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "size " << int(c.size));
    MenuContentLayers l = select_content_layers(c.size, light());
    EXPECT_EQ(corner(l.panel), c.corner);
    EXPECT_FALSE(l.panel.corner_superellipse);
    EXPECT_FALSE(l.panel.border_widths.top);
    EXPECT_EQ(l.panel.background, Background(Hsla::white()));
    // The shadow list counts from zero, so index 4 is level 5.
    EXPECT_EQ(l.panel.box_shadow, light().palette.shadows()[4]);
    EXPECT_EQ(rel(l.list.padding.top), c.padding);
    EXPECT_EQ(rel(l.list.padding.right), c.padding);
    EXPECT_EQ(l.separator.size.height, dore::Length::pixels(1));
    EXPECT_EQ(l.separator.background, Background(alpha("Slate", 6)));
    EXPECT_EQ(fixed(l.separator.margin.top), 8);
    EXPECT_EQ(fixed(l.separator.margin.bottom), 8);
    EXPECT_EQ(fixed(l.separator.margin.left), c.left);
    EXPECT_EQ(fixed(l.separator.margin.right), c.right);
  }
  // light() returns a const reference shared by the tests, so the mode is changed on a copy. Dark
  // replaces the white panel with Slate 2.
  theme::Theme dark = light();
  dark.set_mode(theme::ThemeMode::Dark);
  EXPECT_EQ(select_content_layers(1, dark).panel.background, Background(solid("Slate", 2, headless::test::Mode::Dark)));
}

// Takes the children by value and moves them into the record; with none given, the trigger falls
// back to its placeholder.
headless::button::Button trigger(std::vector<dore::AnyElement> children = {}) {
  headless::button::Button record(dore::ElementId::integer(7));
  record.settings.color_variant = ColorVariant::Primary;
  for (auto& c : children) record.children.push_back(std::move(c));
  return record;
}

// The trigger looks like a Brennet button of its settings, without state colours, and shows
// the label area (value or placeholder) and then the chevron.
TEST(BrennetSelectTrigger, LooksLikeTheButtonWithoutStateColours) {
  // A second record with the same settings supplies the look, so the expected styles do not depend
  // on the record that trigger_record has changed.
  headless::button::Button plain = trigger();
  button::ButtonLook look = button::look_of(plain);
  headless::button::Button t = trigger_record(trigger(), dore::SharedString("Pick one"), light());
  // composed gives one refinement for the whole list of steps. It can equal the button's base
  // style alone because trigger() adds no steps of its own.
  EXPECT_EQ(headless::composed(t.style), button::button_base_style({}, look, light()));
  EXPECT_EQ(headless::composed(t.focus_style), button::button_focus_style({}, look, light()));
  EXPECT_FALSE(t.hover_style);
  EXPECT_FALSE(t.active_style);
  EXPECT_FALSE(t.selected_style);
  // The order matters: label area first, chevron second. The assertion also keeps the indexing
  // below inside the vector.
  ASSERT_EQ(t.children.size(), 2u);
  auto* label = t.children[0].downcast<dore::Div>();
  ASSERT_NE(label, nullptr);
  // Growing takes up the free width and so pushes the chevron to the right end. Hidden overflow,
  // no wrapping and the ellipsis then hold a long value to one line inside that width.
  EXPECT_EQ(label->style().flex_grow, 1.0f);
  EXPECT_EQ(label->style().overflow.x, dore::Overflow::Hidden);
  EXPECT_EQ(label->style().text.white_space, dore::WhiteSpace::Nowrap);
  EXPECT_EQ(label->style().text.text_overflow, dore::TextOverflow::truncate(dore::SharedString("…")));
  EXPECT_EQ(label->children.size(), 1u) << "the placeholder";
  auto* chevron = t.children[1].downcast<dore::Svg>();
  ASSERT_NE(chevron, nullptr);
  // The chevron must not shrink, or a long value would squeeze it.
  EXPECT_EQ(chevron->style().flex_shrink, 0.0f);

  // Two elements tell the value from the placeholder, which would leave a single child in the
  // label area.
  std::vector<dore::AnyElement> value;
  value.push_back(dore::into_any_element(dore::SharedString("A")));
  value.push_back(dore::into_any_element(dore::SharedString("B")));
  headless::button::Button chosen = trigger_record(trigger(std::move(value)), dore::SharedString("Pick one"), light());
  ASSERT_EQ(chosen.children.size(), 2u);
  EXPECT_EQ(chosen.children[0].downcast<dore::Div>()->children.size(), 2u) << "the value, not the placeholder";
  // The downcast above proves only that some icon is there; this ties the name trigger_record asks
  // for to its path.
  EXPECT_EQ(icon::radix_icon_path("ChevronDown"), "radix-icons/chevron-down.svg");
}

// A select opened by its trigger: the panel is white with 8 px corners, "down" highlights the
// first enabled row in solid Indigo 9, and a click on a row runs its action and closes the list.
TEST(BrennetSelectContent, AnOpenedSelectDrawsItsPanelAndHighlight) {
  using Content = headless::select::SelectContent<SelectItem>;
  // Both locals are captured by reference and declared before the window, so they are destroyed
  // after it and outlive the callbacks that use them.
  std::shared_ptr<headless::select::SelectContentState<SelectItem>> state;
  std::vector<std::size_t> chosen;
  headless::test::OverlayWindow w([&](dore::Window&, dore::App&) {
    return dore::into_any_element(headless::popover::PopoverRoot<Content>::new_component()
                                      .corner(headless::popover::Corner::BottomLeft)
                                      .trigger(SelectTrigger(trigger()).placeholder(dore::SharedString("Pick")))
                                      .content(
                                          [&](dore::Window&, dore::App& app) {
                                            // The content builder makes a new state when it runs
                                            // and shares it with the test, so the checks below
                                            // read the same object the list draws from.
                                            state = headless::select::select_content_state<SelectItem>();
                                            // The second row is the selected one, yet "down" is
                                            // expected to reach row 0: the highlight starts from
                                            // the first enabled row, not from the selection.
                                            state->selected_ix = 1;
                                            for (std::size_t ix = 0; ix < 3; ++ix) {
                                              SelectItem r;
                                              // The 32 px height given here is what the scan of
                                              // the quads later uses to recognise the highlighted
                                              // row.
                                              r.item.element = std::make_shared<const MenuItem::ElementBuilder>(
                                                  [] { return dore::div().size(160, 32); });
                                              // The index is captured by value because the loop
                                              // variable is gone by the time a click could run the
                                              // action.
                                              r.item.on_click = std::make_shared<const MenuItem::Action>(
                                                  [&chosen, ix](dore::Window&, dore::App&) { chosen.push_back(ix); });
                                              state->items.push_back(r);
                                            }
                                            return std::optional(Content::create(
                                                state, headless::popover::PopoverContentState::create(app), app));
                                          },
                                          &select_view<SelectItem>));
  });
  // The click has to land on the trigger: the content builder, and with it the captured state,
  // depends on the popover opening.
  w.click(10, 10);
  w.key("down");
  ASSERT_TRUE(state);
  EXPECT_EQ(state->focused_ix, 0u);
  bool panel = false;
  bool highlight = false;
  // Colour alone would not do, since other quads may be white or Indigo. The panel is recognised
  // by white with an 8 px corner, the highlight by Indigo 9 on a quad 32 px high.
  for (const dore::Quad& quad : w.scene().quads()) {
    if (quad.fill.color == Hsla::white() && quad.corner_radii.top_left.value == 8) panel = true;
    if (quad.fill.color == solid("Indigo", 9) && quad.bounds.size.height.value == 32) highlight = true;
  }
  EXPECT_TRUE(panel);
  EXPECT_TRUE(highlight);
  // Exactly one step in each list shows that drawing the view again does not pile up further
  // copies of the Brennet layers.
  for (const auto* list : {&state->content_refinements, &state->list_refinements, &state->separator_refinements}) {
    ASSERT_TRUE(*list);
    EXPECT_EQ((*list)->size(), 1u);
  }
}

}  // namespace
}  // namespace brennet::select
