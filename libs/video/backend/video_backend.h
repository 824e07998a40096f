// VideoBackend: one video source as the video player drives it. The player opens one backend per
// source, calls the playback operations in answer to the user and asks for the current picture
// whenever it paints. Every operation runs on the main thread and returns at once: opening,
// decoding and sound happen on the backend's own threads, and an operation that fails is logged
// and otherwise ignored.
//
// A picture is full-range NV12 (a luma plane, then interleaved U and V at half resolution), of
// the size the first picture had; `is_hd` picks the colour matrix the surface converts it with
// (BT.709 when set, BT.601 otherwise).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace video {

enum class PlaybackStatus : std::uint8_t { Stopped = 0, Playing = 1, Paused = 2 };

const char* status_name(PlaybackStatus status);

// One decoded picture: rows of `width` luma bytes, then `height / 2` rows of `width` chroma
// bytes (U, V pairs), rounded up for odd sizes.
struct VideoPicture {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::vector<std::uint8_t> luma;
  std::vector<std::uint8_t> chroma;
  // Presentation time in seconds.
  double time = 0;

  std::uint32_t chroma_width() const { return (width + 1) / 2 * 2; }
  std::uint32_t chroma_height() const { return (height + 1) / 2; }
};

struct VideoFrame {
  std::shared_ptr<const VideoPicture> picture;
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  bool is_hd = false;
  // Grows by one with every new picture; equal numbers are the same picture.
  std::uint64_t sequence = 0;
  // A seek's picture is still being decoded: the shown one is about to change.
  bool picture_pending = false;
};

class VideoBackend {
 public:
  virtual ~VideoBackend() = default;

  virtual void play() = 0;
  virtual void pause() = 0;
  // Pauses and goes back to the start: Stopped at 0 s.
  virtual void stop() = 0;
  // To `seconds` from the start; a video that does not play shows the picture there.
  virtual void seek(double seconds) = 0;
  virtual void set_looping(bool looping) = 0;
  virtual bool looping() const = 0;
  // 0 (silent) to 1 (full).
  virtual void set_volume(float volume) = 0;
  virtual float volume() const = 0;
  virtual void set_muted(bool muted) = 0;
  virtual bool muted() const = 0;
  virtual PlaybackStatus status() const = 0;
  virtual bool is_playing() const = 0;
  // Known once the source's metadata has loaded.
  virtual std::optional<std::pair<double, double>> natural_size() const = 0;
  // Seconds; none while unknown and for a source without an end (a live stream).
  virtual std::optional<double> duration() const = 0;
  // Seconds from the start.
  virtual double current_time() const = 0;
  // The picture due now; none until the first picture has been decoded.
  virtual std::optional<VideoFrame> current_frame() = 0;
  // No picture will ever come: the source could not be opened or decoded, or it has no video.
  virtual bool shows_no_picture() const = 0;
};

}  // namespace video
