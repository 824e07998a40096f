// The Brennet video player: the shared styled player (headless/components/video_player/
// styled_video_player.h) whose play and pause buttons are Brennet buttons, Solid in the Primary
// colour, with the radix Play and Pause icons.
#pragma once

#include <string_view>

#include "headless/components/video_player/styled_video_player.h"

namespace brennet::video_player {

struct BrennetVideoPlayer {
  static constexpr std::string_view kTypeName = "brennet::components::video_player::video_player::VideoPlayer";
  static headless::video_player::ControlLook controls();
};

using VideoPlayer = headless::video_player::StyledVideoPlayer<BrennetVideoPlayer>;

}  // namespace brennet::video_player
