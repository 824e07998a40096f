#include "velmor-ui/components/video_player/video_player.h"

#include "velmor-ui/components/button/icon_button.h"

namespace velmor_ui::video_player {

namespace {

headless::button::Button control(headless::button::Button record, headless::video_player::PlayerControl control,
                                 dore::Pixels, const theme::Theme& theme) {
  using lucide_icons::LucideIcon;
  // The icon button draws its icon at the button's text size, the size the player asks for.
  return button::icon_button(std::move(record),
                             control == headless::video_player::PlayerControl::Play ? LucideIcon::Play
                                                                                    : LucideIcon::Pause,
                             dore::StyleRefinement{}, theme);
}

}  // namespace

headless::video_player::ControlLook VelmorUIVideoPlayer::controls() {
  // Size 4 and round; the colour variant and the variant stay at the record's Muted and Solid.
  headless::button::ButtonSettings settings;
  settings.size = 3;
  settings.radius = theme::Radius::of(theme::RadiusKind::Full);
  return {settings, control};
}

}  // namespace velmor_ui::video_player
