/*
 * Fills in layout, spacing and colour fields on a style, Div or scroll area passed by value and
 * returns it, so a call can sit inline while an element tree is built. Assigned fields overwrite
 * what the caller set, and the others keep their values.
 */
#include "vantrel-ui/components/settings_layout/settings_layout.h"

#include <vector>

namespace vantrel_ui::settings_layout {

namespace {

dore::RelativeLength px(dore::Pixels p) { return dore::RelativeLength::pixels(p.value); }

// Takes blur, downward offset and spread. A negative spread shrinks the shadow's box before it is
// blurred, so little of it shows at the sides.
dore::BoxShadow shadow(float blur, float y, float spread) {
  return dore::BoxShadow{
      dore::Pixels{blur}, dore::Hsla{0, 0, 0, 0.1f}, false, {dore::Pixels{0}, dore::Pixels{y}}, dore::Pixels{spread}};
}

}  // namespace

dore::StyleRefinement settings_panel_style(dore::StyleRefinement style, const theme::Theme& theme) {
  style.display = dore::Display::Flex;
  style.flex_direction = dore::FlexDirection::Column;
  style.size.height = dore::Length::fraction_of(1.0f);
  style.flex_grow = 1.0f;
  style.min_size.width = dore::Length::pixels(450);
  style.box_shadow = std::vector<dore::BoxShadow>{shadow(6, 4, -1), shadow(4, 2, -2)};
  style.background = dore::Background(theme.background_color());
  return style;
}

headless::sectioned_scroll_area::SectionedScrollArea settings_panel_style(
    headless::sectioned_scroll_area::SectionedScrollArea area, const theme::Theme& theme) {
  // The refined style goes back into the area it was moved from, so settings already made there
  // survive.
  area.base.style() = settings_panel_style(std::move(area.base.style()), theme);
  return area;
}

dore::Div settings_body_style(dore::Div div, const theme::Theme& theme) {
  dore::StyleRefinement& style = div.style();
  style.display = dore::Display::Flex;
  style.flex_direction = dore::FlexDirection::Column;
  style.align_items = dore::AlignItems::FlexStart;
  style.justify_content = dore::AlignContent::Start;
  style.size.width = dore::Length::fraction_of(1.0f);
  style.max_size.width = dore::Length::rems(64);
  // The numbers index the Theme's spacing table and are not pixels: at scaling 1, entry 3 is 16,
  // entry 5 is 32 and entry 1 is 8.
  style.padding.top = style.padding.bottom = px(theme.spacing[3]);
  style.padding.left = style.padding.right = px(theme.spacing[5]);
  style.gap.width = style.gap.height = px(theme.spacing[1]);
  return div;
}

dore::Div settings_row_style(dore::Div div, const theme::Theme& theme) {
  dore::StyleRefinement& style = div.style();
  style.display = dore::Display::Flex;
  style.flex_direction = dore::FlexDirection::Column;
  style.gap.width = style.gap.height = px(theme.spacing[2]);
  style.padding.top = style.padding.bottom = px(theme.spacing[3]);
  style.size.width = dore::Length::fraction_of(1.0f);
  style.border_widths.bottom = dore::FixedLength::pixels(1);
  dore::Hsla border = theme.border_color();
  // Halves a local copy, leaving the Theme alone; an alpha of 0.2 becomes 0.1.
  border.a *= 0.5f;
  style.border_color = border;
  return div;
}

}  // namespace vantrel_ui::settings_layout
