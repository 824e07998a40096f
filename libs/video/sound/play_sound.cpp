/*
 * Moves blocks from a decoder to a sink until an empty block marks the end; a raised stop flag
 * also ends the loop, and counts as success.
 */
#include "video/sound/play_sound.h"

#include "video/sound/audio_file_decoder.h"
#include "video/sound/pulse_sink.h"

namespace video {

OpenAudioSink default_audio_sink() {
  return [](const std::atomic<bool>& stop) -> vara::Result<std::unique_ptr<AudioSink>> {
    auto sink = PulseSink::open(stop);
    if (!sink) return vara::Unexpected(sink.error());
    return std::unique_ptr<AudioSink>(std::move(*sink));
  };
}

vara::Result<void> play_sound_file(const std::filesystem::path& path, const OpenAudioSink& open_sink,
                                   const std::atomic<bool>& stop) {
  std::unique_ptr<AudioSink> sink = TRY(open_sink(stop));
  std::unique_ptr<AudioFileDecoder> decoder = TRY(AudioFileDecoder::open(path, sink->format()));
  for (;;) {
    if (stop.load()) return {};
    std::span<const std::int16_t> block = TRY(decoder->next());
    if (block.empty()) break;
    TRY(sink->write(block));
  }
  // The flag may have gone up during the last write, after the loop's own check, and draining
  // would then wait for the rest to be heard.
  if (stop.load()) return {};
  return sink->drain();
}

}  // namespace video
