// The Velmor UI video player: the shared styled player (headless/components/video_player/
// styled_video_player.h) whose play and pause buttons are Velmor UI buttons in the record's Muted
// Solid look, with the lucide Play and Pause icons.
#pragma once

#include <string_view>

#include "headless/components/video_player/styled_video_player.h"

namespace velmor_ui::video_player {

struct VelmorUIVideoPlayer {
  static constexpr std::string_view kTypeName = "velmor_ui::components::video_player::video_player::VideoPlayer";
  static headless::video_player::ControlLook controls();
};

using VideoPlayer = headless::video_player::StyledVideoPlayer<VelmorUIVideoPlayer>;

}  // namespace velmor_ui::video_player
