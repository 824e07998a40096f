// File kinds, always decided from a file's content and never from its name. A signature table
// recognises the seven kinds the chat stores (PDF, JPEG, PNG, WebP, WAVE, MPEG-4 and, by the
// program's own rule, plain text: data no signature matches that is valid UTF-8) and a number of
// other common formats, which are only ever rejected ("unsupported file_format=gif"). Each kind
// has its `FileType` and the extension its stored file gets.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>
#include <utility>

#include "scheduler/task/task.h"
#include "vara/error/error.h"
#include "xcontent/content/content.h"

namespace xfile {

using xcontent::FileType;

enum class DetectedFormat : std::uint8_t {
  Empty,                // no bytes at all
  ArbitraryBinaryData,  // bytes no signature matches
  PlainText,            // the program's text rule; the signature table never answers it
  Pdf,
  Jpeg,
  Wav,
  Mp4,
  Png,
  WebP,
  // Recognised and rejected.
  Apng,
  Gif,
  Bmp,
  Tiff,
  Ico,
  Avif,
  Heic,
  QuickTime,
  Avi,
  Matroska,
  Mp3,
  Ogg,
  Flac,
  Zip,
  Gzip,
  SevenZip,
  Rar,
  Elf,
  Sqlite,
};

// The format's name in debug records ("Pdf", "ArbitraryBinaryData").
std::string_view format_name(DetectedFormat format);
// Its usual extension ("pdf", "bin" for unrecognised data, "empty" for no bytes).
std::string_view format_extension(DetectedFormat format);

// How many leading bytes the signature match looks at, and how many the text check of a file on
// disk reads.
inline constexpr std::size_t kSignatureBytes = 36'870;
inline constexpr std::size_t kTextCheckBytes = 36;

// The format of bytes in memory by signature alone: at most the first kSignatureBytes count; no
// bytes is Empty, no match ArbitraryBinaryData.
DetectedFormat detect_bytes(std::span<const std::uint8_t> bytes);
inline DetectedFormat detect_bytes(std::string_view bytes) {
  return detect_bytes(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

// The format of a file on disk with the text rule applied: ArbitraryBinaryData whose first
// kTextCheckBytes bytes are valid UTF-8 is PlainText. Fails with the I/O error, or with
// "empty_file=" and the path when the second read finds no bytes. `detect_file_format` is the
// same read made on the calling thread (a blocking call).
scheduler::Task<vara::Result<DetectedFormat>> read_file_format(std::filesystem::path path);
vara::Result<DetectedFormat> detect_file_format(const std::filesystem::path& path);

// The final path (the target with the kind's extension in place of any it has) and the FileType;
// a format outside the seven kinds fails with "unsupported file_format=" and its extension.
vara::Result<std::pair<std::filesystem::path, FileType>> file_path_with_type(DetectedFormat format,
                                                                             const std::filesystem::path& target);

}  // namespace xfile
