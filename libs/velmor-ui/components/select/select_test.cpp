/*
 * Checks the select's row, panel and trigger as plain values, without opening a window. Each case
 * makes a theme, sets a few fields on a menu item or button record, calls the function that builds
 * the layers or children, and reads single fields back. Expected sizes are written out as pixels,
 * while colours are looked up in the same theme by scale and step.
 */
#include <gtest/gtest.h>

#include "dore/svg/svg_element.h"
#include "headless/components/select/select_item_parts.h"
#include "headless/components/xhelper/style_list.h"
#include "velmor-ui/components/button/button.h"
#include "velmor-ui/components/select/select_content.h"
#include "velmor-ui/components/select/select_item.h"
#include "velmor-ui/components/select/select_trigger.h"
#include "velmor-ui/test_support/velmor_theme.h"

namespace velmor_ui::select {
namespace {

using dore::Background;
using headless::menu::MenuItem;
using theme::ColorVariant;
using theme::RadiusKind;

theme::Theme velmor(bool dark = false) { return test::velmor_theme(dark); }
// These three readers give -1 for a field that is not set, so a missing value fails the comparison
// instead of being read through an empty optional. No expected value in this file is negative.
float fixed(const std::optional<dore::Length>& l) { return l ? l->definite.fixed.value : -1; }
float rel(const std::optional<dore::RelativeLength>& l) { return l ? l->fixed.value : -1; }
float corner(const dore::StyleRefinement& s) { return s.corner_radii.top_left ? s.corner_radii.top_left->value : -1; }

// Each case lists size, row height, right padding, corner, font size, line height and indicator
// width. Size 1, for example, is a 32 px row with 8 px corners and a 24 px indicator box.
TEST(VelmorUISelectItem, RowCornersAndIndicatorBySize) {
  struct Case {
    std::uint8_t size;
    float height, right, corner, font, line, indicator;
  } cases[] = {{0, 24, 16, 6, 12, 16, 16}, {1, 32, 24, 8, 14, 20, 24}, {2, 40, 32, 12, 16, 24, 24}};
  theme::Theme theme = velmor();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "size " << int(c.size));
    MenuItem i;
    i.presentation.size = c.size;
    SelectItemLayers l = select_item_layers(i, theme);
    EXPECT_EQ(fixed(l.base.size.height), c.height);
    // There is no left padding at any size; the room at the left comes from the indicator box.
    EXPECT_EQ(rel(l.base.padding.left), 0);
    EXPECT_EQ(rel(l.base.padding.right), c.right);
    // Compared with a float tolerance because the corner is derived from a radius factor.
    EXPECT_FLOAT_EQ(corner(l.base), c.corner);
    EXPECT_EQ(l.base.text.font_size, dore::FixedLength::pixels(c.font));
    EXPECT_EQ(l.base.text.line_height, dore::RelativeLength::pixels(c.line));
    EXPECT_EQ(fixed(l.indicator.size.width), c.indicator);
  }
  // The Theme's radius setting changes the rows' corners (and not the panel's, below).
  theme.radius = theme::Radius::of(RadiusKind::Large);
  // A row whose own radius kind is Theme follows the Theme's setting: at size 1 its corner goes
  // from 8 to 16 px, while the panel keeps the 12 px it has under the default setting.
  MenuItem i;
  i.look.radius = theme::Radius::of(RadiusKind::Theme);
  EXPECT_FLOAT_EQ(corner(select_item_layers(i, theme).base), 16);
  EXPECT_FLOAT_EQ(corner(select_content_layers(1, ColorVariant::Muted, theme).panel), 12);
}

TEST(VelmorUISelectItem, TextAndSolidOrSoftHighlightInBothModes) {
  for (bool dark : {false, true}) {
    SCOPED_TRACE(testing::Message() << "dark " << dark);
    theme::Theme theme = velmor(dark);
    const theme::VelmorUIPolychromy& p = theme.color_theme();
    const color::ScalePair& primary = p.variant_scale(ColorVariant::Primary);
    MenuItem i;
    i.presentation.color_variant = ColorVariant::Primary;
    // With this flag set the highlight is solid: step 9 behind step 2 text. Cleared below, it
    // becomes the soft one, a translucent step 4 behind step 11 text.
    i.presentation.second_flag = true;
    SelectItemLayers solid = select_item_layers(i, theme);
    EXPECT_EQ(solid.base.text.color, primary.alpha.step(12));
    EXPECT_EQ(solid.highlighted.background, Background(primary.solid.step(9)));
    EXPECT_EQ(solid.highlighted.text.color, primary.solid.step(2));
    i.presentation.second_flag = false;
    // Disabling the row and clearing the flag can share one pass because they touch different
    // layers: the first changes the base text colour, the second the highlight.
    i.disabled = true;
    SelectItemLayers soft = select_item_layers(i, theme);
    EXPECT_EQ(soft.base.text.color, p.gray_scale.alpha.step(8));
    EXPECT_EQ(soft.highlighted.background, Background(primary.alpha.step(4)));
    EXPECT_EQ(soft.highlighted.text.color, primary.alpha.step(11));
  }
}

TEST(VelmorUISelectItem, ALabelledRowShowsItsLabelAfterTheIndicator) {
  theme::Theme theme = velmor();
  int chosen = 0;
  SelectItem r = SelectItem::labelled(dore::SharedString("Nord"), [&](dore::Window&, dore::App&) { ++chosen; });
  ASSERT_TRUE(r.item.content_builder);
  ASSERT_TRUE(r.item.on_click);
  for (bool selected : {false, true}) {
    // A fresh copy for each pass, since put_indicator changes the item it is given and the row is
    // used twice.
    MenuItem i = r.item;
    headless::select::put_indicator(i, select_item_layers(i, theme).indicator, selected, theme);
    dore::Div element = i.build_element();
    ASSERT_EQ(element.children.size(), 1u);
    auto* box = element.children[0].downcast<dore::Div>();
    ASSERT_NE(box, nullptr);
    // The indicator box is present in both states and just its icon comes and goes, so selecting a
    // row does not remove or add the box itself.
    ASSERT_EQ(box->children.size(), selected ? 1u : 0u);
    if (selected) {
      EXPECT_NE(box->children[0].downcast<dore::Svg>(), nullptr);
    }
  }
}

TEST(VelmorUISelectContent, PanelInTheContentsColourAndSeparatorsPastTheIndicator) {
  for (bool dark : {false, true}) {
    theme::Theme theme = velmor(dark);
    const theme::VelmorUIPolychromy& p = theme.color_theme();
    // Sizes 1 and 2 share the list padding and the separator margins and differ in the panel's
    // corner, 12 against 16 px. The left margin exceeds the right by the indicator's width: 24 - 8
    // = 16 at size 0, 36 - 12 = 24 above.
    struct Case {
      std::uint8_t size;
      float corner, padding, left, right;
    } cases[] = {{0, 8, 4, 24, 8}, {1, 12, 8, 36, 12}, {2, 16, 8, 36, 12}};
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << "dark " << dark << " size " << int(c.size));
      MenuContentLayers l = select_content_layers(c.size, ColorVariant::Primary, theme);
      EXPECT_EQ(corner(l.panel), c.corner);
      EXPECT_EQ(l.panel.corner_superellipse, 0.5f);
      EXPECT_EQ(l.panel.border_widths.top, dore::FixedLength::pixels(1));
      // The border alone takes the content's colour role here; the panel's fill and the separator
      // stay on the muted scale.
      EXPECT_EQ(l.panel.border_color, p.variant_color(ColorVariant::Primary));
      EXPECT_EQ(l.panel.background, Background(p.muted_scale.solid.step(2)));
      EXPECT_EQ(l.panel.box_shadow, p.shadows()[4]);
      EXPECT_EQ(rel(l.list.padding.left), c.padding);
      EXPECT_EQ(l.separator.size.height, dore::Length::pixels(1));
      EXPECT_EQ(fixed(l.separator.margin.top), 8);
      EXPECT_EQ(fixed(l.separator.margin.left), c.left);
      EXPECT_EQ(fixed(l.separator.margin.right), c.right);
      EXPECT_EQ(l.separator.background, Background(p.muted_scale.alpha.step(6)));
    }
  }
}

TEST(VelmorUISelectTrigger, TheButtonsBaseAndFocusOnlyThenTheLabelAndChevron) {
  theme::Theme theme = velmor();
  headless::button::Button record(dore::ElementId::integer(3));
  record.settings.variant = headless::button::ButtonVariant::Soft;
  record.settings.color_variant = ColorVariant::Primary;
  // The expected look and styles are taken now, because the record is moved into trigger_record
  // further down.
  headless::button::ButtonLook look = button::look_of(record);
  dore::StyleRefinement base = button::button_base_style({}, look, theme);
  dore::StyleRefinement focus = button::button_focus_style({}, look, theme);
  record.children.push_back(dore::into_any_element(dore::SharedString("Nord")));
  headless::button::Button t = trigger_record(std::move(record), dore::SharedString("Choose"), theme);
  // Composing the appended steps gives exactly the button's base, which shows that nothing else
  // was layered on when no extra refinement is passed.
  EXPECT_EQ(headless::composed(t.style), base);
  EXPECT_EQ(headless::composed(t.focus_style), focus);
  EXPECT_FALSE(t.hover_style);
  EXPECT_FALSE(t.active_style);
  // The record's single child has moved into the label area, leaving two children: the label and
  // the chevron. As the trigger has a value, the label holds that one child and the placeholder is
  // not added to it.
  ASSERT_EQ(t.children.size(), 2u);
  auto* label = t.children[0].downcast<dore::Div>();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->children.size(), 1u);
  EXPECT_EQ(label->style().text.white_space, dore::WhiteSpace::Nowrap);
  EXPECT_NE(t.children[1].downcast<dore::Svg>(), nullptr);
}

}  // namespace
}  // namespace velmor_ui::select
