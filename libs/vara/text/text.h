// Small text routines shared by the components: the word-character class that word movement and
// line breaking use, slicing UTF-8 at character boundaries, shortening a text with "...", and
// decoding and encoding one character of UTF-8.
//
// Offsets are byte offsets into UTF-8 text. Nothing here fails on an offset past the end: every
// routine clamps as documented. Malformed UTF-8 decodes as U+FFFD, one byte at a time.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace vara {

// ASCII letters and digits, "#$%',-.:=@^_~", U+22EF, and the Latin, combining-mark, Cyrillic,
// Bengali and Latin-extended-additional ranges. Space and "/" are not word characters.
bool is_word_char(char32_t c);

// The largest character boundary not after `offset`; the length for an offset at or past it.
std::size_t floor_char_boundary(std::string_view text, std::size_t offset);

// The slice between the clamped offsets, each moved back to its character's first byte; none
// when `end` lies before the clamped start.
std::optional<std::string_view> slice_at_char_boundaries(std::string_view text, std::size_t start, std::size_t end);

// The text when it has at most `max_chars` characters, else its first `max_chars` characters
// and "...".
std::string truncate_with_ellipsis(std::string_view text, std::size_t max_chars);
std::optional<std::string> truncate_option_text_96(const std::optional<std::string>& text);

// A size for messages: "64 MiB" when it is a whole number of MiB, else "{} bytes".
std::string byte_size_text(std::size_t bytes);

// The Unicode White_Space characters (tab to carriage return, space, U+0085, U+00A0, U+1680,
// U+2000 to U+200A, U+2028, U+2029, U+202F, U+205F, U+3000).
bool is_white_space(char32_t c);
// The text without white space at either end.
std::string_view trim_white_space(std::string_view text);

struct DecodedChar {
  char32_t value = 0;
  std::size_t len = 0;  // bytes taken, 0 only at the end of the text
};
// The character starting at `offset` (U+FFFD and one byte for a malformed sequence).
DecodedChar decode_utf8_at(std::string_view text, std::size_t offset);
// Appends the character's UTF-8 bytes; a surrogate or a value above U+10FFFF as U+FFFD.
void append_utf8(std::string& out, char32_t c);

inline bool is_char_boundary(std::string_view text, std::size_t offset) {
  return offset == 0 || offset == text.size() ||
         (offset < text.size() && (static_cast<unsigned char>(text[offset]) & 0xC0) != 0x80);
}

}  // namespace vara
