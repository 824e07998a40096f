// The plain-text rule: bytes are text when the whole slice is valid UTF-8 (NUL and control
// characters included; a sequence cut off at the end makes it invalid).
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace xfile {

bool is_text_file(std::string_view bytes);
inline bool is_text_file(std::span<const std::uint8_t> bytes) {
  return is_text_file(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace xfile
