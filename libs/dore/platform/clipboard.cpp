/*
 * Builds clipboard items from text or image bytes and reduces an item's mixed entries to a single
 * text.
 */
#include "dore/platform/clipboard.h"

#include "dore/image/resource.h"

namespace dore {

Image Image::from_bytes(EncodedFormat format, std::vector<std::uint8_t> bytes) {
  // Hashed before the bytes are moved into the image; afterwards the vector could no longer be
  // relied on.
  std::uint64_t id = hash_bytes(bytes);
  return Image{format, std::move(bytes), id};
}

ClipboardItem ClipboardItem::new_string(std::string text) {
  return ClipboardItem{{ClipboardString{std::move(text), std::nullopt}}};
}

ClipboardItem ClipboardItem::new_string_with_metadata(std::string text, std::string metadata) {
  return ClipboardItem{{ClipboardString{std::move(text), std::move(metadata)}}};
}

std::optional<std::string> ClipboardItem::text() const {
  std::optional<std::string> strings;
  std::optional<std::string> paths;
  for (const ClipboardEntry& entry : entries) {
    if (const auto* string = std::get_if<ClipboardString>(&entry)) {
      strings = strings.value_or("") + string->text;
    } else if (const auto* external = std::get_if<ExternalPaths>(&entry)) {
      for (const auto& path : external->paths) {
        // The newline goes before each path except the first, so none trails.
        if (paths) *paths += '\n';
        paths = paths.value_or("") + path.string();
      }
    }
  }
  // Even an empty string entry wins over paths, because `strings` is then set.
  return strings ? strings : paths;
}

}  // namespace dore
