/*
 * Copies valid text as it is and rebuilds other text character by character.
 */
#include "headless/text_input/xhelper/text_sanitize.h"

#include "vara/text/text.h"
#include "vara/text/utf8.h"

namespace headless::text_input {

std::string sanitize_utf8(std::string_view text) {
  if (vara::is_valid_utf8(text)) return std::string(text);
  std::string clean;
  clean.reserve(text.size() + 8);
  for (std::size_t offset = 0; offset < text.size();) {
    vara::DecodedChar c = vara::decode_utf8_at(text, offset);
    // A U+FFFD already present in the text is three bytes long, so the length tells it from a
    // malformed byte.
    if (c.value == 0xFFFD && c.len == 1) {
      clean.append("\xEF\xBF\xBD");
    } else {
      clean.append(text.substr(offset, c.len));
    }
    offset += c.len;
  }
  return clean;
}

}  // namespace headless::text_input
