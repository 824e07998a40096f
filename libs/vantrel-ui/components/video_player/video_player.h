// VideoPlayer: the application's video player. It holds what describes the player (its id, its
// box, the video's address and, optionally, the caller's renderer) and, each time it is laid out,
// hands it to the Velmor UI player while the Theme's variant is Velmor UI and to the Brennet
// player otherwise. Both keep the player's renderer under its id in this element's scope, so a
// switch of the styled set keeps the position and the play state.
//
//   VideoPlayer(ElementId::name("clip")).base(div().size_full()).video_url(url)
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "dore/div/div.h"
#include "headless/components/video_player/video_player.h"
#include "headless/components/xhelper/record_component.h"

namespace vantrel_ui::video_player {

struct VideoPlayerDescription {
  dore::ElementId id;
  std::optional<dore::Div> base;
  std::optional<std::string> video_url;
  std::optional<dore::WeakEntity<headless::video_player::VideoPlayerRenderer>> renderer;
};

class VideoPlayer : public headless::RecordComponent<VideoPlayer, VideoPlayerDescription> {
 public:
  static constexpr std::string_view kTypeName = "vantrel_ui::components::video_player::video_player::VideoPlayer";

  explicit VideoPlayer(dore::ElementId id) : RecordComponent(VideoPlayerDescription{std::move(id), {}, {}, {}}) {}

  VideoPlayer base(dore::Div div) && {
    record().base = std::move(div);
    return std::move(*this);
  }
  VideoPlayer video_url(std::optional<std::string> url) && {
    record().video_url = std::move(url);
    return std::move(*this);
  }
  VideoPlayer renderer(dore::WeakEntity<headless::video_player::VideoPlayerRenderer> renderer) && {
    record().renderer = std::move(renderer);
    return std::move(*this);
  }

  dore::AnyElement render(dore::Window& window, dore::App& app);
};

}  // namespace vantrel_ui::video_player
