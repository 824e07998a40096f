// ClipboardItem: what the clipboard holds, as the platform reads and writes it: a list of
// entries, each a string (with optional metadata the application attaches), an encoded image or
// a list of file paths.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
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

// An encoded image: the file's bytes in `format`, and their content hash.
struct Image {
  EncodedFormat format = EncodedFormat::Png;
  std::vector<std::uint8_t> bytes;
  std::uint64_t id = 0;
  bool operator==(const Image&) const = default;
};

using ClipboardEntry = std::variant<ClipboardString, Image, ExternalPaths>;

struct ClipboardItem {
  std::vector<ClipboardEntry> entries;

  // The item of one string without metadata.
  static ClipboardItem new_string(std::string text) { return {{ClipboardString{std::move(text), std::nullopt}}}; }

  // The string entries joined; an item holding no string but file paths answers the paths, one a
  // line; none when it holds neither.
  std::optional<std::string> text() const;
  bool operator==(const ClipboardItem&) const = default;
};

}  // namespace dore
