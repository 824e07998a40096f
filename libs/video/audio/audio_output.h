// AudioOutput: one PulseAudio playback stream of interleaved signed 16-bit samples, and the
// clock it keeps: the media time of the sample being heard now, from the time of the last
// sample written minus what the server still holds.
//
// It runs PulseAudio's threaded main loop; every operation takes that loop's lock for its own
// work only, so callers may hold no lock of theirs that the write callback could need. Writes
// never block: the caller writes at most `writable_bytes` and is told through `on_writable`
// (called on the loop's thread) when more room opens.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "vara/error/error.h"

struct pa_threaded_mainloop;
struct pa_context;
struct pa_stream;

namespace video {

class AudioOutput {
 public:
  // Connects to the user's server (or PULSE_SERVER's) without starting one, and opens a corked
  // stream; fails when no server answers.
  static vara::Result<std::unique_ptr<AudioOutput>> open(int sample_rate, int channels,
                                                         std::function<void()> on_writable);
  ~AudioOutput();
  AudioOutput(const AudioOutput&) = delete;
  AudioOutput& operator=(const AudioOutput&) = delete;

  int sample_rate() const { return sample_rate_; }
  int channels() const { return channels_; }
  std::size_t bytes_per_second() const { return static_cast<std::size_t>(sample_rate_) * channels_ * 2; }

  std::size_t writable_bytes();
  // `time`: the media time of the first sample.
  void write(const std::uint8_t* data, std::size_t size, double time);
  // Corked while paused: nothing is heard and the clock stands.
  void set_paused(bool paused);
  // Drops what the server holds; the clock stands at `time` until new samples play.
  void flush(double time);
  // Plays what is buffered even when it is less than the server waits for before starting.
  void drain_remaining();
  // Plays out everything written and returns once it has been heard; fails when the stream
  // breaks meanwhile.
  vara::Result<void> drain();
  // The media time being heard; none before anything was written.
  std::optional<double> position();
  // Seconds written but not yet heard.
  double buffered_seconds();
  void set_volume(float volume);
  void set_muted(bool muted);

 private:
  AudioOutput(int sample_rate, int channels, std::function<void()> on_writable);
  vara::Result<void> connect();
  double latency_locked();

  static void on_context_state(pa_context* context, void* self);
  static void on_stream_state(pa_stream* stream, void* self);
  static void on_stream_write(pa_stream* stream, std::size_t bytes, void* self);

  int sample_rate_;
  int channels_;
  std::function<void()> on_writable_;
  pa_threaded_mainloop* loop_ = nullptr;
  pa_context* context_ = nullptr;
  pa_stream* stream_ = nullptr;
  // Guarded by the loop's lock.
  std::optional<double> written_end_;
  float volume_ = 1.0f;
  bool muted_ = false;
};

}  // namespace video
