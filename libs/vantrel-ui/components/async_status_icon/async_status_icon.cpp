/*
 * Turns a task's status into a look and draws that look as a small svg inside a flex row.
 * async_status_look makes the choice without touching the window or the theme; render then looks
 * up the colour and draws.
 */
#include "vantrel-ui/components/async_status_icon/async_status_icon.h"

#include "dore/div/div.h"
#include "tabler-icons/asset_manager/asset_manager.h"
#include "theme/theme/theme.h"
#include "xlog/log/log.h"

namespace vantrel_ui {
namespace {

constexpr const char* kLogTarget = "vantrel_ui::components::async_status_icon::async_status_icon";
// The icon's side: the height of the text it sits beside.
constexpr float kIconRems = 1.0f;

}  // namespace

AsyncStatusLook async_status_look(const AsyncStatus& status) {
  using tabler_icons::TablerIcon;
  using theme::ColorVariant;
  if (std::holds_alternative<AsyncStatus::Succeeded>(status.value)) {
    return {TablerIcon::Check, ColorVariant::Success, true};
  }
  // Any status other than success lands here, so one still awaiting gives {AlertCircle, Danger,
  // false}: the alert is laid out but not drawn.
  const bool errored = std::holds_alternative<AsyncStatus::Errored>(status.value);
  return {TablerIcon::AlertCircle, ColorVariant::Danger, errored};
}

dore::AnyElement AsyncStatusIcon::render(dore::Window&, dore::App& app) {
  XLOG_DEBUG(kLogTarget, "async_status_icon={}", ai::video_model::debug_text(status_));
  const AsyncStatusLook look = async_status_look(status_);
  const theme::Theme& theme = theme::Theme::global(app);

  dore::Svg icon = tabler_icons::tabler_icon_svg(look.icon);
  icon.style().size.width = dore::Length::rems(kIconRems);
  icon.style().size.height = dore::Length::rems(kIconRems);
  // Keeps the full 1 rem width when the row is short of space.
  icon.style().flex_shrink = 0.0f;

  dore::Div row = dore::div().flex();
  dore::StyleRefinement& style = row.style();
  style.flex_direction = dore::FlexDirection::Row;
  // The colour is set on the row's text, and the icon is drawn in it.
  style.text.color = theme.variant_scale(look.color).solid.step(10);
  style.visibility = look.visible ? dore::Visibility::Visible : dore::Visibility::Hidden;
  return dore::into_any_element(std::move(row).child(std::move(icon)));
}

}  // namespace vantrel_ui
