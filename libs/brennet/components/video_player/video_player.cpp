/*
 * Supplies the Brennet look of the player's buttons: a set of button settings and a function that
 * adds the icon and renders the button. The shared player receives both in one ControlLook,
 * together with nothing drawn here directly.
 */
#include "brennet/components/video_player/video_player.h"

#include "brennet/components/button/button.h"
#include "brennet/components/icon/icon.h"

namespace brennet::video_player {

namespace {

headless::button::Button control(headless::button::Button record, headless::video_player::PlayerControl control,
                                 dore::Pixels icon_size, const theme::Theme& theme) {
  // Any control other than Play gets the Pause icon.
  dore::Svg icon = icon::radix_icon(control == headless::video_player::PlayerControl::Play ? "Play" : "Pause");
  // An svg element without a size is laid out at zero size and draws nothing.
  icon.style().size.width = icon.style().size.height = dore::Length::pixels(icon_size.value);
  // The icon has to be added before rendering, because the next line moves the record away.
  record.children.push_back(dore::into_any_element(std::move(icon)));
  return button::render(std::move(record), theme);
}

}  // namespace

headless::video_player::ControlLook BrennetVideoPlayer::controls() {
  headless::button::ButtonSettings settings;
  settings.size = 3;
  settings.radius = theme::Radius::of(theme::RadiusKind::Full);
  settings.color_variant = theme::ColorVariant::Primary;
  settings.variant = headless::button::ButtonVariant::Solid;
  return {settings, control};
}

}  // namespace brennet::video_player
