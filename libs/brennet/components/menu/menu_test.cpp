/*
 * Checks the Brennet menu's style layers as plain values, then drives one menu through an open
 * popover. The table-driven tests build an item or pick a size, pass it with the shared light
 * theme to menu_item_layers or menu_content_layers, and compare the returned refinements field by
 * field without opening a window. The last test clicks a trigger, presses keys, and reads both the
 * menu state and the painted quads.
 */
#include <gtest/gtest.h>

#include "brennet/components/menu/menu_content.h"
#include "brennet/components/menu/menu_item.h"
#include "brennet/test_support/brennet_theme.h"
#include "headless/components/popover/popover_root.h"
#include "headless/components/presets/style_values.h"
#include "headless/test_support/overlay_window.h"
#include "headless/test_support/scale_colours.h"

namespace brennet::menu {
namespace {

using dore::Background;
using dore::Hsla;
using headless::menu::MenuItem;
using headless::test::alpha;
using headless::test::solid;
using theme::AccentColor;
using theme::ColorVariant;

const theme::Theme& light() { return test::light_theme(); }
// An unset length reads as -1, which no case below expects, so a value that was never written
// can't pass for a real 0.
float fixed(const std::optional<dore::Length>& l) { return l ? l->definite.fixed.value : -1; }
float rel(const std::optional<dore::RelativeLength>& l) { return l ? l->fixed.value : -1; }
// The top left corner stands for all four.
float corner(const dore::StyleRefinement& s) { return s.corner_radii.top_left ? s.corner_radii.top_left->value : -1; }

// The defaults give an enabled item of size 1 in the Primary variant with no named colour, so a
// test passes only what it varies. Without a named colour the highlight cases expect Indigo, the
// scale that Primary gives in the light test theme.
MenuItem item(std::uint8_t size = 1, std::optional<AccentColor> color = std::nullopt, bool disabled = false) {
  MenuItem i;
  i.presentation.size = size;
  i.presentation.color_variant = ColorVariant::Primary;
  i.presentation.color_name = color;
  i.disabled = disabled;
  return i;
}

TEST(BrennetMenuItem, RowBoxAndTextBySize) {
  struct Case {
    std::uint8_t size;
    // Size 5 lies past the largest step and must give the same row as size 2: 40 px high, 16 px
    // padding, 16 px text on a 24 px line.
    float height, padding, font, line;
  } cases[] = {{0, 24, 8, 12, 16}, {1, 32, 12, 14, 20}, {2, 40, 16, 16, 24}, {5, 40, 16, 16, 24}};
  for (const Case& c : cases) {
    // A std::uint8_t streams as a character, so the size is cast to int to be readable in a
    // failure message.
    SCOPED_TRACE(testing::Message() << "size " << int(c.size));
    MenuItemLayers l = menu_item_layers(item(c.size), light());
    EXPECT_EQ(fixed(l.base.size.height), c.height);
    EXPECT_EQ(rel(l.base.padding.left), c.padding);
    EXPECT_EQ(rel(l.base.padding.right), c.padding);
    EXPECT_EQ(l.base.text.font_size, dore::FixedLength::pixels(c.font));
    EXPECT_EQ(l.base.text.line_height, dore::RelativeLength::pixels(c.line));
    EXPECT_EQ(l.base.display, dore::Display::Flex);
    EXPECT_EQ(l.base.align_items, dore::AlignItems::Center);
    EXPECT_EQ(l.base.justify_content, dore::AlignContent::Start);
    EXPECT_FALSE(l.base.corner_superellipse);
  }
}

TEST(BrennetMenuItem, CornersTextAndHighlights) {
  struct Case {
    theme::Radius radius;
    // These items have size 1, so Full expects 16, half of the 32 px row height that the size test
    // pins. A custom radius of 5 px comes through unchanged, and the Theme kind gives 4 under the
    // light test theme.
    float corner;
  } radii[] = {{theme::Radius::of(theme::RadiusKind::None), 0},  {theme::Radius::of(theme::RadiusKind::Small), 3},
               {theme::Radius::of(theme::RadiusKind::Large), 6}, {theme::Radius::custom_px(5), 5},
               {theme::Radius::of(theme::RadiusKind::Full), 16}, {theme::Radius::of(theme::RadiusKind::Theme), 4}};
  for (const Case& c : radii) {
    MenuItem i = item();
    i.look.radius = c.radius;
    EXPECT_FLOAT_EQ(corner(menu_item_layers(i, light()).base), c.corner);
  }
  // Text: inherited without a named colour, a11 of the named scale, gray a8 when disabled.
  EXPECT_FALSE(menu_item_layers(item(), light()).base.text.color);
  EXPECT_EQ(menu_item_layers(item(1, AccentColor::Tomato), light()).base.text.color, alpha("Tomato", 11));
  // Disabled wins over the named colour: the same Tomato item turns to the gray step.
  EXPECT_EQ(menu_item_layers(item(1, AccentColor::Tomato, true), light()).base.text.color, alpha("Slate", 8));

  struct Highlight {
    bool soft, high_contrast;
    std::optional<AccentColor> color;
    Hsla background;
    // An empty value means the highlighted layer must leave the text colour unset, as both soft
    // cases expect. Soft also wins over high contrast: with both set, the background is still the
    // alpha step 4 tint and not the solid step 12.
    std::optional<Hsla> text;
  } highlights[] = {
      {false, false, std::nullopt, solid("Indigo", 9), Hsla::white()},
      {false, true, std::nullopt, solid("Indigo", 12), solid("Indigo", 1)},
      // A named colour takes no high contrast.
      {false, true, AccentColor::Tomato, solid("Tomato", 9), Hsla::white()},
      {true, true, std::nullopt, alpha("Indigo", 4), std::nullopt},
      {true, false, AccentColor::Tomato, alpha("Tomato", 4), std::nullopt},
  };
  for (const Highlight& c : highlights) {
    SCOPED_TRACE(testing::Message() << "soft " << c.soft << " high contrast " << c.high_contrast);
    MenuItem i = item(1, c.color);
    i.look.soft = c.soft;
    i.look.high_contrast = c.high_contrast;
    MenuItemLayers l = menu_item_layers(i, light());
    EXPECT_EQ(l.highlighted.background, Background(c.background));
    EXPECT_EQ(l.highlighted.text.color, c.text);
  }
}

TEST(BrennetMenuContent, PanelListAndSeparatorBySize) {
  struct Case {
    std::uint8_t size;
    // The values step at different sizes: corner and list padding grow from size 0 to 1, the
    // separator's side margin only from 1 to 2. It takes all three sizes to tell them apart.
    float corner, padding, separator_side;
  } cases[] = {{0, 6, 4, 8}, {1, 8, 8, 8}, {2, 8, 8, 12}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "size " << int(c.size));
    MenuContentLayers l = menu_content_layers(c.size, light());
    EXPECT_EQ(corner(l.panel), c.corner);
    EXPECT_EQ(l.panel.background, Background(Hsla::white()));
    // The shadows are indexed from 0, so this is the fifth entry.
    EXPECT_EQ(l.panel.box_shadow, light().palette.shadows()[4]);
    EXPECT_FALSE(l.panel.border_widths.top);
    EXPECT_EQ(rel(l.list.padding.top), c.padding);
    EXPECT_EQ(rel(l.list.padding.left), c.padding);
    EXPECT_EQ(l.separator.size.height, dore::Length::pixels(1));
    EXPECT_EQ(l.separator.background, Background(alpha("Slate", 6)));
    EXPECT_EQ(fixed(l.separator.margin.top), 8);
    EXPECT_EQ(fixed(l.separator.margin.left), c.separator_side);
    EXPECT_EQ(fixed(l.separator.margin.right), c.separator_side);
  }
  // The mode is switched on a copy, because light() hands out a const theme that the other tests
  // share.
  theme::Theme dark = light();
  dark.set_mode(theme::ThemeMode::Dark);
  EXPECT_EQ(menu_content_layers(1, dark).panel.background, Background(solid("Slate", 2, headless::test::Mode::Dark)));
}

// A menu opened through its popover root with the Brennet view: its panel is drawn white with
// 8 px corners, and however often it renders its state holds one layer of each kind.
TEST(BrennetMenuContent, AnOpenedMenuIsDrawnWithTheBrennetPanel) {
  using Content = headless::menu::MenuContent<MenuItem>;
  // Declared before the window, so it outlives the callbacks that capture it by reference. It
  // stays null until the popover builds its content, which is how the later ASSERT_TRUE tells that
  // the menu did open.
  std::shared_ptr<headless::menu::MenuContentState<MenuItem>> state;
  headless::test::OverlayWindow w([&](dore::Window&, dore::App&) {
    return dore::into_any_element(headless::popover::PopoverRoot<Content>::new_component()
                                      .corner(headless::popover::Corner::BottomLeft)
                                      .trigger(dore::div().size(50, 20))
                                      .content(
                                          [&](dore::Window&, dore::App& app) {
                                            state = std::make_shared<headless::menu::MenuContentState<MenuItem>>();
                                            MenuItem row;
                                            // The row is pushed twice around a separator; both
                                            // copies share this one builder through the shared
                                            // pointer.
                                            row.element = std::make_shared<const MenuItem::ElementBuilder>(
                                                [] { return dore::div().size(100, 20); });
                                            state->items.push_back(row);
                                            state->items.push_back(headless::menu::Separator{});
                                            state->items.push_back(row);
                                            return std::optional(Content::create(
                                                state, headless::popover::PopoverContentState::create(app), app));
                                          },
                                          &menu_view<MenuItem>));
  });
  // The click lands on the 50 by 20 trigger and opens the menu. The two key presses then give the
  // open menu cause to render again, which the layer count below depends on.
  w.click(10, 10);
  w.key("down");
  w.key("down");
  ASSERT_TRUE(state);
  // These lists hang off the menu state, which lives on between renders. A view that appended its
  // layer on each render would leave more than one entry here.
  for (const auto* list : {&state->content_refinements, &state->list_refinements, &state->separator_refinements}) {
    ASSERT_TRUE(*list);
    EXPECT_EQ((*list)->size(), 1u);
  }
  bool panel = false;
  bool separator = false;
  // The quads are searched rather than indexed, so the test doesn't depend on paint order or on
  // what else is drawn. Each match needs colour and shape together, since a colour alone could
  // belong to another quad.
  for (const dore::Quad& quad : w.scene().quads()) {
    if (quad.fill.color == Hsla::white() && quad.corner_radii.top_left.value == 8) panel = true;
    if (quad.fill.color == alpha("Slate", 6) && quad.bounds.size.height.value == 1) separator = true;
  }
  EXPECT_TRUE(panel);
  EXPECT_TRUE(separator);
}

}  // namespace
}  // namespace brennet::menu
