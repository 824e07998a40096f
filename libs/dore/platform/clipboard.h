// What travels through the system clipboard: an item is a list of entries, each a string (with
// optional metadata that the application attaches and reads back while the text is unchanged),
// an encoded image, or a list of file paths copied in a file manager.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "dore/image/image_format.h"
#include "dore/input/events.h"

namespace dore {

struct ClipboardString {
  std::string text;
  std::optional<std::string> metadata;
  bool operator==(const ClipboardString&) const = default;
};

// An encoded image; `id` is `hash_bytes` of the bytes.
struct Image {
  EncodedFormat format = EncodedFormat::Png;
  std::vector<std::uint8_t> bytes;
  std::uint64_t id = 0;

  static Image from_bytes(EncodedFormat format, std::vector<std::uint8_t> bytes);
  bool operator==(const Image&) const = default;
};

using ClipboardEntry = std::variant<ClipboardString, Image, ExternalPaths>;

struct ClipboardItem {
  std::vector<ClipboardEntry> entries;

  static ClipboardItem new_string(std::string text);
  static ClipboardItem new_string_with_metadata(std::string text, std::string metadata);
  // The string entries joined; for an item holding only file paths, the paths one per line;
  // none when it holds neither.
  std::optional<std::string> text() const;
  bool operator==(const ClipboardItem&) const = default;
};

}  // namespace dore
