// Reading UTF-8 text one code point at a time.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "vara/text/utf8.h"

namespace xtypst {

// The code point at `*pos`, moving `*pos` past it; nothing (and `*pos` unchanged) at invalid UTF-8.
inline std::optional<char32_t> next_code_point(std::string_view text, std::size_t* pos) {
  auto byte = static_cast<unsigned char>(text[*pos]);
  if (byte < 0x80) {
    ++*pos;
    return byte;
  }
  std::size_t length = vara::utf8_sequence_length(text.data() + *pos, text.data() + text.size());
  if (length == 0) return std::nullopt;
  char32_t c = byte & (0xFF >> (length + 1));
  for (std::size_t i = 1; i < length; ++i) c = (c << 6) | (static_cast<unsigned char>(text[*pos + i]) & 0x3F);
  *pos += length;
  return c;
}

}  // namespace xtypst
