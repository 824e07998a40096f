// MediaEngineVideo: the VideoBackend over FFmpeg and PulseAudio. Creating one normalises the
// source and starts the decode thread, which opens it (over the network for an http or https
// URL): until that has happened the video is Stopped and has no picture, and an open that fails
// is logged at error level ("media_engine_error=") and leaves it Stopped for good. Dropping it
// hands the shutdown to a thread of its own, so that closing a video never waits for a stalled
// network read.
#pragma once

#include <memory>
#include <string_view>

#include "vara/error/error.h"
#include "video/backend/video_backend.h"

namespace video {

class PlaybackCore;

class MediaEngineVideo final : public VideoBackend {
 public:
  // Fails only when the source cannot be normalised ("failed to normalize media source URL").
  static vara::Result<std::shared_ptr<VideoBackend>> create(std::string_view source);
  ~MediaEngineVideo() override;

  void play() override;
  void pause() override;
  void stop() override;
  void seek(double seconds) override;
  void set_looping(bool looping) override;
  bool looping() const override;
  void set_volume(float volume) override;
  float volume() const override;
  void set_muted(bool muted) override;
  bool muted() const override;
  PlaybackStatus status() const override;
  bool is_playing() const override { return status() == PlaybackStatus::Playing; }
  std::optional<std::pair<double, double>> natural_size() const override;
  std::optional<double> duration() const override;
  double current_time() const override;
  std::optional<VideoFrame> current_frame() override;
  bool shows_no_picture() const override;

 private:
  explicit MediaEngineVideo(std::shared_ptr<PlaybackCore> core) : core_(std::move(core)) {}

  std::shared_ptr<PlaybackCore> core_;
};

}  // namespace video
