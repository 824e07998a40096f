// PulseSink: an AudioSink on the sound server's default output, through one AudioOutput stream
// of its default 48 kHz stereo format (the server converts to whatever the device takes, and moves
// the stream to another device when the default one goes away). Writes wait for room in the
// server's buffer, which holds about a quarter of a second ahead of the listener.
#pragma once

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>

#include "video/audio/audio_output.h"
#include "video/sound/audio_sink.h"

namespace video {

class PulseSink final : public AudioSink {
 public:
  // Fails with the output's own text when no sound server answers.
  static vara::Result<std::unique_ptr<PulseSink>> open(const std::atomic<bool>& stop);
  ~PulseSink() override;

  AudioFormat format() const override { return AudioFormat{48000, 2}; }
  vara::Result<void> write(std::span<const std::int16_t> samples) override;
  vara::Result<void> drain() override;

 private:
  explicit PulseSink(const std::atomic<bool>& stop) : stop_(stop) {}

  const std::atomic<bool>& stop_;
  std::mutex mutex_;
  std::condition_variable room_;
  std::unique_ptr<AudioOutput> output_;
};

}  // namespace video
