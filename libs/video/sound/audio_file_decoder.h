// AudioFileDecoder: the sound of a file on disk, decoded with FFmpeg a packet at a time and
// converted to the format a sink asks for. The container is recognised from the file's content
// alone (the name need not carry an extension), and only the local file is ever read. Memory
// stays bounded by one packet's sound however long the file is.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>

#include "vara/error/error.h"
#include "video/sound/audio_sink.h"

namespace video {

class AudioFileDecoder {
 public:
  // Fails with "Unrecognized format" when no demuxer recognises the content, and with the
  // decoder's own text when the file has no sound or its codec cannot be opened.
  static vara::Result<std::unique_ptr<AudioFileDecoder>> open(const std::filesystem::path& path, AudioFormat output);
  ~AudioFileDecoder();
  AudioFileDecoder(const AudioFileDecoder&) = delete;
  AudioFileDecoder& operator=(const AudioFileDecoder&) = delete;

  // The file's length in bytes, read when it was opened.
  std::uint64_t file_size() const { return file_size_; }
  // The next block of samples in the output format, valid until the next call; empty at the end.
  vara::Result<std::span<const std::int16_t>> next();

 private:
  struct State;
  explicit AudioFileDecoder(std::unique_ptr<State> state, std::uint64_t file_size);

  std::unique_ptr<State> state_;
  std::uint64_t file_size_ = 0;
};

}  // namespace video
