/*
 * Reads UTF-8 text one code point at a time and sorts code points into classes, ASCII by plain
 * comparisons and the rest through ICU. Callers add the returned length to their offset to reach
 * the next character.
 */
#include "dore/key_context/identifier_chars.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

namespace dore::key_context_chars {

Decoded decode(std::string_view text, std::size_t offset) {
  int32_t i = static_cast<int32_t>(offset);
  UChar32 c = 0;
  // Needs offset < text.size(), because U8_NEXT reads a byte before it checks the length.
  U8_NEXT(reinterpret_cast<const uint8_t*>(text.data()), i, static_cast<int32_t>(text.size()), c);
  if (c < 0) return Decoded{0xFFFD, 1};
  return Decoded{static_cast<char32_t>(c), static_cast<std::size_t>(i) - offset};
}

bool is_identifier(char32_t c) {
  if (c == '_' || c == '-') return true;
  if (c < 0x80) return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
  UChar32 u = static_cast<UChar32>(c);
  if (u_hasBinaryProperty(u, UCHAR_ALPHABETIC)) return true;
  int8_t type = u_charType(u);
  // Numbers outside the decimal digits count too, so "²" is an identifier character.
  return type == U_DECIMAL_DIGIT_NUMBER || type == U_LETTER_NUMBER || type == U_OTHER_NUMBER;
}

bool is_white_space(char32_t c) {
  if (c < 0x80) return c == ' ' || (c >= '\t' && c <= '\r');
  return u_isUWhiteSpace(static_cast<UChar32>(c));
}

std::size_t skip_white_space(std::string_view text, std::size_t offset) {
  while (offset < text.size()) {
    Decoded d = decode(text, offset);
    if (!is_white_space(d.code_point)) break;
    offset += d.length;
  }
  return offset;
}

}  // namespace dore::key_context_chars
