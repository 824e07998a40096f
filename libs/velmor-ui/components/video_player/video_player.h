// The Velmor UI video player: gives an unstyled video player its play and pause buttons, round,
// 40 px (scaled) high, in the Velmor UI button look with the lucide Play and Pause icons, and lays
// the unstyled player out in its place. Decoding, the picture, the play state and which button
// shows are the unstyled player's.
//
// The player's renderer is kept under the player's id in the enclosing scope, not below this
// element's own name, so that a switch of the styled set keeps the position and the play state;
// the buttons are rebuilt every frame with an id each, so a press on one never shows on the other.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "dore/div/div.h"
#include "headless/components/button/button.h"
#include "headless/components/video_player/video_player.h"
#include "theme/theme/theme.h"
#include "vara/source_location/source_location.h"

namespace velmor_ui::video_player {

// The play and the pause control, styled, each with the id of its call site.
headless::button::Button play_button(const theme::Theme& theme,
                                     vara::SourceLocation at = vara::SourceLocation::current());
headless::button::Button pause_button(const theme::Theme& theme,
                                      vara::SourceLocation at = vara::SourceLocation::current());

class VideoPlayer {
 public:
  static constexpr std::string_view kTypeName = "velmor_ui::components::video_player::video_player::VideoPlayer";
  using RequestLayoutState = std::optional<dore::AnyElement>;
  using PrepaintState = std::monostate;

  explicit VideoPlayer(dore::ElementId id) : id_(std::move(id)) {}

  VideoPlayer&& base(dore::Div div) && {
    base_ = std::move(div);
    return std::move(*this);
  }
  VideoPlayer&& video_url(std::optional<std::string> url) && {
    video_url_ = std::move(url);
    return std::move(*this);
  }
  VideoPlayer&& renderer(dore::WeakEntity<headless::video_player::VideoPlayerRenderer> renderer) && {
    renderer_ = std::move(renderer);
    return std::move(*this);
  }

  // The element pushes its name itself, after it found the renderer in the enclosing scope.
  std::optional<dore::ElementId> id() const { return std::nullopt; }
  std::pair<dore::LayoutNodeId, RequestLayoutState> request_layout(const std::optional<dore::UniqueElementId>&,
                                                                   dore::Window& window, dore::App& app);
  PrepaintState prepaint(const std::optional<dore::UniqueElementId>&, dore::Bounds<dore::Pixels>,
                         RequestLayoutState& inner, dore::Window& window, dore::App& app);
  void paint(const std::optional<dore::UniqueElementId>&, dore::Bounds<dore::Pixels>, RequestLayoutState& inner,
             PrepaintState&, dore::Window& window, dore::App& app);

 private:
  dore::ElementId id_;
  std::optional<dore::Div> base_;
  std::optional<std::string> video_url_;
  std::optional<dore::WeakEntity<headless::video_player::VideoPlayerRenderer>> renderer_;
};

}  // namespace velmor_ui::video_player
