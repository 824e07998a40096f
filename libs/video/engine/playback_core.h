// PlaybackCore: the state one video shares between its backend handle (the main thread), its
// decode thread and, at the end, the thread that shuts it down.
//
// The decode thread opens the source (over the network for a URL; the open can be interrupted),
// publishes its metadata, then keeps a few converted pictures queued ahead of the clock and the
// sound server fed; it answers seeks, notices the end, and loops when asked to. The main thread
// takes the picture that is due from the queue. One mutex guards the shared state; nothing waits
// on the sound server or on FFmpeg while holding it, except the decode thread's short queries.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "video/backend/video_backend.h"
#include "video/engine/playback_clock.h"
#include "video/source/media_source.h"

namespace video {

class AudioOutput;
struct Demuxer;

class PlaybackCore {
 public:
  PlaybackCore(std::string url, DecoderInput input);
  ~PlaybackCore();
  PlaybackCore(const PlaybackCore&) = delete;
  PlaybackCore& operator=(const PlaybackCore&) = delete;

  // Starts the decode thread.
  void start();
  // Interrupts whatever the decode thread does, waits for it and closes the sound stream.
  void shutdown();

  void play();
  void pause();
  void stop();
  void seek(double seconds);
  void set_looping(bool looping);
  bool looping() const;
  void set_volume(float volume);
  float volume() const;
  void set_muted(bool muted);
  bool muted() const;
  PlaybackStatus status() const;
  std::optional<std::pair<double, double>> natural_size() const;
  std::optional<double> duration() const;
  double current_time() const;
  std::optional<VideoFrame> current_frame();
  // The source failed to open or has no video stream.
  bool shows_no_picture() const;

 private:
  struct QueuedPicture {
    std::shared_ptr<const VideoPicture> picture;
    bool show_now = false;
  };

  void run();
  // Marks the playback failed and logs why, unless it is stopping; false.
  bool fail_to_open(const std::string& error);
  bool open_source(Demuxer& demuxer);
  void decode(Demuxer& demuxer);
  void seek_source(Demuxer& demuxer, double target);
  void read_packet(Demuxer& demuxer);
  void drain_decoders(Demuxer& demuxer);
  void receive_video(Demuxer& demuxer);
  void receive_audio(Demuxer& demuxer);
  void write_audio();
  void discard_overdue();
  bool wants_packets();
  void check_end();

  // The media time now; `heard` is the sound server's clock when the sound drives the time.
  double position_locked(std::optional<double> heard) const;
  std::optional<double> heard_position() const;
  std::shared_ptr<AudioOutput> audio() const;

  const std::string url_;
  const DecoderInput input_;
  std::thread thread_;
  std::atomic<bool> stopping_{false};

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  PlaybackStatus status_ = PlaybackStatus::Stopped;
  PlaybackClock clock_;
  bool looping_ = false;
  float volume_ = 1.0f;
  bool muted_ = false;
  bool has_metadata_ = false;
  bool failed_ = false;
  bool no_video_ = false;
  std::optional<std::pair<double, double>> natural_size_;
  std::optional<double> duration_;
  bool is_hd_ = true;
  std::uint32_t frame_width_ = 0;
  std::uint32_t frame_height_ = 0;
  std::deque<QueuedPicture> queue_;
  std::shared_ptr<const VideoPicture> current_;
  std::uint64_t sequence_ = 0;
  std::optional<double> seek_request_;
  bool seek_in_flight_ = false;
  bool end_of_stream_ = false;
  // The media time at which the last picture or sample ends.
  double media_end_ = 0;
  std::shared_ptr<AudioOutput> audio_;
  // The sound has run out: the clock runs on its own from where the sound ended.
  bool audio_finished_ = false;

  // Decode thread only.
  std::vector<std::uint8_t> pending_audio_;
  double pending_audio_time_ = 0;
  std::optional<double> skip_before_;
};

// Cores whose decode thread has not yet been shut down (tests wait for 0).
std::size_t running_playback_cores();

}  // namespace video
