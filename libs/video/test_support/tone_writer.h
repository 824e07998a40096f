// Test sounds: a sine tone encoded as MP3 with libavcodec's LAME encoder, in an MP3 file (with
// no extension needed), and a sink that records what it is given.
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <vector>

#include "vara/error/error.h"
#include "video/sound/audio_sink.h"

namespace video::test {

struct ToneOptions {
  double seconds = 1.0;
  double frequency_hz = 440;
  int sample_rate = 44100;
  int channels = 1;
  double amplitude = 0.5;  // of full scale
};

vara::Result<void> write_mp3_tone(const std::filesystem::path& path, const ToneOptions& options);

// The frequency of interleaved samples from the zero crossings of the first channel, over the
// middle half of them.
double tone_frequency(const std::vector<std::int16_t>& samples, int channels, int sample_rate);

// Keeps every sample written, the largest block and whether it was drained.
class RecordingSink final : public AudioSink {
 public:
  explicit RecordingSink(AudioFormat format) : format_(format) {}

  AudioFormat format() const override { return format_; }
  vara::Result<void> write(std::span<const std::int16_t> samples) override {
    std::lock_guard lock(mutex_);
    samples_.insert(samples_.end(), samples.begin(), samples.end());
    largest_block_ = std::max(largest_block_, samples.size());
    ++blocks_;
    return {};
  }
  vara::Result<void> drain() override {
    std::lock_guard lock(mutex_);
    drained_ = true;
    return {};
  }

  std::vector<std::int16_t> samples() const {
    std::lock_guard lock(mutex_);
    return samples_;
  }
  std::size_t largest_block() const {
    std::lock_guard lock(mutex_);
    return largest_block_;
  }
  std::size_t blocks() const {
    std::lock_guard lock(mutex_);
    return blocks_;
  }
  bool drained() const {
    std::lock_guard lock(mutex_);
    return drained_;
  }

 private:
  AudioFormat format_;
  mutable std::mutex mutex_;
  std::vector<std::int16_t> samples_;
  std::size_t largest_block_ = 0;
  std::size_t blocks_ = 0;
  bool drained_ = false;
};

}  // namespace video::test
