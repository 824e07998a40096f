#include "velmor-ui/components/video_player/video_player.h"

#include <string>

#include "velmor-ui/components/button/button.h"
#include "velmor-ui/components/button/icon_button.h"

namespace velmor_ui::video_player {

namespace {

dore::Svg lucide_icon(std::string_view name) {
  return dore::svg().path(dore::SharedString(button::lucide_icon_path(name)));
}

}  // namespace

headless::video_player::ControlLook VelmorUIVideoPlayer::controls() {
  // Size 4 and round; the colour variant and the variant stay at the record's Muted and Solid.
  headless::button::ButtonSettings settings;
  settings.size = 3;
  settings.radius = theme::Radius::of(theme::RadiusKind::Full);
  return {settings, lucide_icon, button::render};
}

}  // namespace velmor_ui::video_player
