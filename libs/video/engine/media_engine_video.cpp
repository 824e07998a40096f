/*
 * Turns a source string into a started PlaybackCore and passes the backend calls on to it.
 * Creation normalises the source, derives the decoder input, then builds and starts the core, so a
 * bad source fails before any core exists. The object keeps no playback state of its own:
 * settings, status and pictures are all read from the core.
 */
#include "video/engine/media_engine_video.h"

#include <thread>

#include "video/engine/playback_core.h"
#include "video/source/media_source.h"
#include "xlog/log/log.h"

namespace video {
namespace {
constexpr const char* kTarget = "video::linux::video";
}  // namespace

const char* status_name(PlaybackStatus status) {
  switch (status) {
    case PlaybackStatus::Stopped: return "Stopped";
    case PlaybackStatus::Playing: return "Playing";
    case PlaybackStatus::Paused: return "Paused";
  }
  // Reached only for a value outside the enumerators, such as 3 cast to the type.
  return "Stopped";
}

vara::Result<std::shared_ptr<VideoBackend>> MediaEngineVideo::create(std::string_view source) {
  XLOG_DEBUG(kTarget, "source_url_or_path={}", source);
  std::string url = TRY(normalize_media_source(source));
  XLOG_DEBUG(kTarget, "normalized_source_url={}", url);
  DecoderInput input = TRY(decoder_input(url).map_error(vara::context("failed to set media source")));
  auto core = std::make_shared<PlaybackCore>(url, std::move(input));
  core->start();
  XLOG_DEBUG(kTarget, "video_backend=FFmpeg");
  // The constructor is private, so make_shared cannot call it and the object is allocated here
  // directly.
  return std::shared_ptr<VideoBackend>(new MediaEngineVideo(std::move(core)));
}

MediaEngineVideo::~MediaEngineVideo() {
  // The lambda takes over the reference to the core and so keeps it alive until shutdown returns,
  // however long that takes, while the destructor finishes at once.
  std::thread([core = std::move(core_)] { core->shutdown(); }).detach();
}

void MediaEngineVideo::play() { core_->play(); }
void MediaEngineVideo::pause() { core_->pause(); }
void MediaEngineVideo::stop() { core_->stop(); }
void MediaEngineVideo::seek(double seconds) { core_->seek(seconds); }
void MediaEngineVideo::set_looping(bool looping) { core_->set_looping(looping); }
bool MediaEngineVideo::looping() const { return core_->looping(); }
void MediaEngineVideo::set_volume(float volume) { core_->set_volume(volume); }
float MediaEngineVideo::volume() const { return core_->volume(); }
void MediaEngineVideo::set_muted(bool muted) { core_->set_muted(muted); }
bool MediaEngineVideo::muted() const { return core_->muted(); }
PlaybackStatus MediaEngineVideo::status() const { return core_->status(); }
std::optional<std::pair<double, double>> MediaEngineVideo::natural_size() const { return core_->natural_size(); }
std::optional<double> MediaEngineVideo::duration() const { return core_->duration(); }
double MediaEngineVideo::current_time() const { return core_->current_time(); }
std::optional<VideoFrame> MediaEngineVideo::current_frame() { return core_->current_frame(); }
bool MediaEngineVideo::shows_no_picture() const { return core_->shows_no_picture(); }

}  // namespace video
