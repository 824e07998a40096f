// AudioSink: where decoded sound goes, one block of interleaved signed 16-bit samples at a time,
// in the sink's own rate and channel count. A write returns once the sink has taken the block
// (it may wait for room, so what is held ahead of the listener stays bounded); `drain` returns
// once everything written has been heard.
#pragma once

#include <cstdint>
#include <span>

#include "vara/error/error.h"

namespace video {

struct AudioFormat {
  int sample_rate = 48000;
  int channels = 2;
  bool operator==(const AudioFormat&) const = default;
};

class AudioSink {
 public:
  virtual ~AudioSink() = default;
  virtual AudioFormat format() const = 0;
  // `samples` holds whole frames (a multiple of the channel count).
  virtual vara::Result<void> write(std::span<const std::int16_t> samples) = 0;
  virtual vara::Result<void> drain() = 0;
};

}  // namespace video
