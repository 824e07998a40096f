#include "brennet/components/video_player/video_player.h"

#include "brennet/components/button/button.h"
#include "brennet/components/icon/icon.h"

namespace brennet::video_player {

headless::video_player::ControlLook BrennetVideoPlayer::controls() {
  headless::button::ButtonSettings settings;
  settings.size = 3;
  settings.radius = theme::Radius::of(theme::RadiusKind::Full);
  settings.color_variant = theme::ColorVariant::Primary;
  settings.variant = headless::button::ButtonVariant::Solid;
  return {settings, icon::radix_icon, button::render};
}

}  // namespace brennet::video_player
