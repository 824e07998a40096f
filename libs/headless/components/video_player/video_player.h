// VideoPlayer: an unstyled player for the video at a URL or a local path, fitted into its box
// without distortion, with a control overlay: the host gives a play and a pause button, the player
// shows the one that fits and toggles playback when it is clicked. While the video plays the
// overlay shows for 2 s after every pointer movement over the player; otherwise it stays.
//
// Its state lives in a VideoPlayerRenderer (element state under the player's id plus "renderer",
// or the host's own). The video is opened at the layout that first finds its URL and closed when
// the URL changes; a source that failed to open is tried again only once the URL changes. Frames
// are pulled when the surface paints, which asks for the next frame only while the video plays or
// its picture is still to come, so a paused player costs nothing per frame.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "dore/div/div.h"
#include "dore/scene/surface_texture.h"
#include "headless/components/button/button.h"
#include "headless/components/xhelper/component.h"
#include "scheduler/task/task.h"
#include "video/backend/video_backend.h"

namespace headless::video_player {

struct VideoPlayerProps {
  std::optional<dore::Div> base;
  std::optional<button::Button> play_control;
  std::optional<button::Button> pause_control;
  std::optional<std::string> video_url;
};

class VideoPlayerRenderer {
 public:
  VideoPlayerRenderer() = default;
  VideoPlayerRenderer(VideoPlayerRenderer&&) = default;
  VideoPlayerRenderer& operator=(VideoPlayerRenderer&&) = default;
  // A video still open is paused, then closed on its own thread.
  ~VideoPlayerRenderer();

  std::optional<VideoPlayerProps> props;
  std::optional<std::string> current_url;
  std::shared_ptr<video::VideoBackend> video;
  bool is_playing = false;
  bool is_control_overlay_visible = false;
  std::optional<scheduler::Task<void>> hide_task;
  // The source that failed to open, not tried again while the URL stays.
  std::optional<std::string> failed_url;
  // The current video's textures, made at its first picture.
  std::unique_ptr<dore::PlatformSurfaceTexture> texture;
  std::uint64_t uploaded_sequence = 0;

  // Opens, closes or keeps the video for this frame's URL.
  void sync_video(dore::App& app);
  // Stopped: plays from the start; playing: pauses; paused: plays on.
  void toggle();
  dore::AnyElement render(dore::Window& window, dore::Context<VideoPlayerRenderer>& cx);
};

class VideoPlayer : public Component<VideoPlayer> {
 public:
  static constexpr std::string_view kTypeName = "headless::components::video_player::video_player::VideoPlayer";

  explicit VideoPlayer(dore::ElementId id) : id_(std::move(id)) {}

  VideoPlayer&& base(dore::Div div) && {
    props_.base = std::move(div);
    return std::move(*this);
  }
  VideoPlayer&& play_control(button::Button control) && {
    props_.play_control = std::move(control);
    return std::move(*this);
  }
  VideoPlayer&& pause_control(button::Button control) && {
    props_.pause_control = std::move(control);
    return std::move(*this);
  }
  VideoPlayer&& video_url(std::optional<std::string> url) && {
    props_.video_url = std::move(url);
    return std::move(*this);
  }
  VideoPlayer&& renderer(dore::WeakEntity<VideoPlayerRenderer> renderer) && {
    renderer_ = std::move(renderer);
    return std::move(*this);
  }

  dore::AnyElement render(dore::Window& window, dore::App& app);

 private:
  dore::ElementId id_;
  VideoPlayerProps props_;
  std::optional<dore::WeakEntity<VideoPlayerRenderer>> renderer_;
};

// The largest box of the picture's aspect ratio inside `bounds`, centred (object fit Contain).
dore::Bounds<dore::Pixels> contain(dore::Bounds<dore::Pixels> bounds, dore::Size<float> picture);

}  // namespace headless::video_player
