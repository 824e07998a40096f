// Character classes shared by the key-context and context-predicate readers: UTF-8 decoding,
// identifier characters (Unicode alphanumerics, "_", "-") and Unicode white space.
#pragma once

#include <cstddef>
#include <string_view>

namespace dore::key_context_chars {

// The code point at `offset` and its length in bytes; malformed UTF-8 decodes as U+FFFD, one byte.
struct Decoded {
  char32_t code_point;
  std::size_t length;
};
Decoded decode(std::string_view text, std::size_t offset);

bool is_identifier(char32_t c);
bool is_white_space(char32_t c);

// The offset of the first character at or after `offset` that is not white space.
std::size_t skip_white_space(std::string_view text, std::size_t offset);

}  // namespace dore::key_context_chars
