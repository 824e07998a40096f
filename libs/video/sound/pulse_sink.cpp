#include "video/sound/pulse_sink.h"

#include <algorithm>
#include <chrono>

namespace video {

namespace {
// How often a write waiting for room looks at the stop flag.
constexpr auto kStopCheck = std::chrono::milliseconds(50);
}  // namespace

vara::Result<std::unique_ptr<PulseSink>> PulseSink::open(const std::atomic<bool>& stop) {
  std::unique_ptr<PulseSink> sink(new PulseSink(stop));
  AudioFormat format = sink->format();
  PulseSink* raw = sink.get();
  auto output = AudioOutput::open(format.sample_rate, format.channels, [raw] {
    // Taking the mutex orders the wake-up after a writer that has just found no room.
    std::lock_guard lock(raw->mutex_);
    raw->room_.notify_all();
  });
  sink->output_ = TRY(std::move(output));
  sink->output_->set_paused(false);
  return sink;
}

// The output goes first: its loop thread calls back into this sink until then.
PulseSink::~PulseSink() { output_.reset(); }

vara::Result<void> PulseSink::write(std::span<const std::int16_t> samples) {
  const std::size_t frame_bytes = static_cast<std::size_t>(output_->channels()) * sizeof(std::int16_t);
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(samples.data());
  std::size_t left = samples.size_bytes();
  while (left > 0) {
    if (stop_.load()) return {};
    std::size_t room = output_->writable_bytes() / frame_bytes * frame_bytes;
    if (room == 0) {
      std::unique_lock lock(mutex_);
      room_.wait_for(lock, kStopCheck);
      continue;
    }
    std::size_t size = std::min(room, left);
    // The clock of the output is not used here; the time only has to grow.
    output_->write(bytes, size, 0);
    bytes += size;
    left -= size;
  }
  return {};
}

vara::Result<void> PulseSink::drain() { return output_->drain(); }

}  // namespace video
