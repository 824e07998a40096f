#include "vantrel-ui/components/button/button.h"

#include "brennet/components/button/button.h"
#include "dore/interactivity/tab_stop.h"
#include "velmor-ui/components/button/button.h"

namespace vantrel_ui::button {

bool draws_velmor_ui(const theme::Theme& theme) { return theme.variant == theme::ThemeVariant::VelmorUI; }

// The icon is 1 rem square: an svg element without a size would be laid out at zero size and not
// drawn.
Button Button::tabler_icon(tabler_icons::TablerIcon icon) && {
  dore::Svg svg = tabler_icons::tabler_icon_svg(icon);
  svg.style().size.width = dore::Length::rems(1);
  svg.style().size.height = dore::Length::rems(1);
  svg.style().flex_shrink = 0.0f;
  return std::move(*this).child(std::move(svg));
}

Button Button::tab_index(std::int64_t index) && {
  dore::set_tab_stop(record().inner().interactivity, index);
  return std::move(*this);
}

dore::AnyElement Button::render(dore::Window&, dore::App& app) {
  headless::button::Button taken = take_record();
  dore::default_tab_stop(taken.inner().interactivity);
  if (draws_velmor_ui(theme::Theme::global(app))) {
    return dore::into_any_element(velmor_ui::button::Button(std::move(taken)));
  }
  return dore::into_any_element(brennet::button::Button(std::move(taken)));
}

}  // namespace vantrel_ui::button
