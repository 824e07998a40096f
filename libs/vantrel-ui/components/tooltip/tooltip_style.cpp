/*
 * Colours the unstyled tooltip box and wraps that step as a callback for the theme to hold. The
 * theme is an argument of each call, so a stored callback needs no replacing when the styled set
 * changes. A variant other than Velmor UI takes the gray branch.
 */
#include "vantrel-ui/components/tooltip/tooltip_style.h"

#include <functional>
#include <memory>

#include "headless/components/tooltip/tooltip.h"

namespace vantrel_ui {
namespace {

void set_colours(dore::Div& tooltip, dore::Hsla background, dore::Hsla text, dore::FixedLength corner) {
  dore::StyleRefinement& style = tooltip.style();
  style.background = dore::Background(background);
  style.text.color = text;
  style.corner_radii = {corner, corner, corner, corner};
}

}  // namespace

dore::Div style_tooltip(dore::Div content, const theme::Theme& theme) {
  dore::Div tooltip = headless::tooltip::tooltip_element(std::move(content));
  if (theme.variant == theme::ThemeVariant::VelmorUI) {
    const color::ScaleSteps& muted = theme.color_theme().muted_scale.solid;
    set_colours(tooltip, muted.step(12), muted.step(1), dore::FixedLength::rems(0.25f));
  } else {
    const color::ScaleSteps& gray = theme.palette.gray_scale().steps;
    // This radius depends on the theme, so it is resolved to pixels here; the other branch has a
    // fixed length.
    const dore::Pixels corner = theme.resolve_length_b(theme::Radius::of(theme::RadiusKind::Theme));
    set_colours(tooltip, gray.step(12), gray.step(1), dore::FixedLength::pixels(corner.value));
  }
  return tooltip;
}

theme::TooltipStyle tooltip_style() {
  return std::make_shared<const std::function<dore::Div(dore::Div, const theme::Theme&)>>(&style_tooltip);
}

}  // namespace vantrel_ui
