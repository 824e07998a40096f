// UTF-8 validity checks for the JSON reader, the stream decoders and anything else that takes
// outside text: overlong forms, surrogates and code points above U+10FFFF are rejected.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace vara {

// The length of the valid multi-byte sequence starting at `p` (whose lead byte is >= 0x80), or 0.
inline std::size_t utf8_sequence_length(const char* p, const char* end) {
  auto b = [&](std::size_t i) { return static_cast<unsigned char>(p[i]); };
  auto cont = [&](std::size_t i) { return p + i < end && (b(i) & 0xC0) == 0x80; };
  unsigned char c = b(0);
  if (c >= 0xC2 && c <= 0xDF) return cont(1) ? 2 : 0;
  if (c >= 0xE0 && c <= 0xEF) {
    if (!cont(1) || !cont(2)) return 0;
    if (c == 0xE0 && b(1) < 0xA0) return 0;   // overlong
    if (c == 0xED && b(1) >= 0xA0) return 0;  // surrogate
    return 3;
  }
  if (c >= 0xF0 && c <= 0xF4) {
    if (!cont(1) || !cont(2) || !cont(3)) return 0;
    if (c == 0xF0 && b(1) < 0x90) return 0;   // overlong
    if (c == 0xF4 && b(1) >= 0x90) return 0;  // above U+10FFFF
    return 4;
  }
  return 0;
}

// Long texts go through simdjson's validator, which checks many bytes at once.
bool is_valid_utf8(std::string_view text);

}  // namespace vara
