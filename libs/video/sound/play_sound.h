// Playing one sound file to its end: the output is opened first, then the file's decoder over
// the output's format, then blocks go from the decoder to the output until the file ends and the
// output has played everything out. Runs on the calling thread and blocks for the sound's whole
// length; `stop` ends it at the next block, without waiting for what the output still holds.
#pragma once

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>

#include "vara/error/error.h"
#include "video/sound/audio_sink.h"

namespace video {

using OpenAudioSink = std::function<vara::Result<std::unique_ptr<AudioSink>>(const std::atomic<bool>& stop)>;

// The default output (PulseSink).
OpenAudioSink default_audio_sink();

vara::Result<void> play_sound_file(const std::filesystem::path& path, const OpenAudioSink& open_sink,
                                   const std::atomic<bool>& stop);

}  // namespace video
