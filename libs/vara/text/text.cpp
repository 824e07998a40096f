/*
 * Classifies, slices, shortens, decodes and encodes UTF-8 text without keeping any state.
 * decode_utf8_at is the base for truncation and trimming: it reports a length of 0 only at the end
 * of the text and at least 1 elsewhere, so loops that advance by that length always finish.
 * floor_char_boundary does the backward steps, looking only for a byte that is not a continuation
 * byte.
 */
#include "vara/text/text.h"

namespace vara {

bool is_word_char(char32_t c) {
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
  switch (c) {
    case U'#':
    case U'$':
    case U'%':
    case U'\'':
    case U',':
    case U'-':
    case U'.':
    case U':':
    case U'=':
    case U'@':
    case U'^':
    case U'_':
    case U'~':
    case 0x22EF: return true;
    default: break;
  }
  // The ranges are taken whole, so the signs U+00D7 and U+00F7 inside the first one count as word
  // characters too.
  return (c >= 0x00C0 && c <= 0x024F) || (c >= 0x0300 && c <= 0x036F) || (c >= 0x0400 && c <= 0x04FF) ||
         (c >= 0x0980 && c <= 0x09FF) || (c >= 0x1E00 && c <= 0x1EFF);
}

std::size_t floor_char_boundary(std::string_view text, std::size_t offset) {
  if (offset >= text.size()) return text.size();
  while (offset > 0 && (static_cast<unsigned char>(text[offset]) & 0xC0) == 0x80) --offset;
  // In "a\xC3\xA9" offset 2 is a continuation byte, so the answer is 1.
  return offset;
}

std::optional<std::string_view> slice_at_char_boundaries(std::string_view text, std::size_t start, std::size_t end) {
  if (start > text.size()) start = text.size();
  // This runs after start is clamped but before end is. In a 3-byte text, (5, 4) becomes an empty
  // slice at 3, while (2, 1) gives none.
  if (end < start) return std::nullopt;
  if (end > text.size()) end = text.size();
  start = floor_char_boundary(text, start);
  end = floor_char_boundary(text, end);
  return text.substr(start, end - start);
}

std::string byte_size_text(std::size_t bytes) {
  constexpr std::size_t kMiB = std::size_t{1} << 20;
  // The lower bound keeps 0, which is also a multiple, as "0 bytes".
  if (bytes >= kMiB && bytes % kMiB == 0) return std::to_string(bytes / kMiB) + " MiB";
  return std::to_string(bytes) + " bytes";
}

std::string truncate_with_ellipsis(std::string_view text, std::size_t max_chars) {
  std::size_t offset = 0;
  for (std::size_t count = 0; count < max_chars; ++count) {
    auto c = decode_utf8_at(text, offset);
    if (c.len == 0) return std::string(text);
    offset += c.len;
  }
  // The loop can also stop exactly at the end: "abc" with a limit of 3 stays whole, while "abcd"
  // becomes "abc...". The dots come on top of the limit.
  if (offset >= text.size()) return std::string(text);
  return std::string(text.substr(0, offset)) + "...";
}

std::optional<std::string> truncate_option_text_96(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  return truncate_with_ellipsis(*text, 96);
}

bool is_white_space(char32_t c) {
  switch (c) {
    case 0x09:
    case 0x0A:
    case 0x0B:
    case 0x0C:
    case 0x0D:
    case 0x20:
    case 0x85:
    case 0xA0:
    case 0x1680:
    case 0x2028:
    case 0x2029:
    case 0x202F:
    case 0x205F:
    case 0x3000: return true;
    default: return c >= 0x2000 && c <= 0x200A;
  }
}

std::string_view trim_white_space(std::string_view text) {
  std::size_t start = 0;
  while (start < text.size()) {
    auto c = decode_utf8_at(text, start);
    if (!is_white_space(c.value)) break;
    start += c.len;
  }
  std::size_t end = text.size();
  while (end > start) {
    // A character decodes only from its first byte, so step back to it from the last byte; a
    // trailing U+3000 moves end by 3.
    std::size_t begin = floor_char_boundary(text, end - 1);
    if (!is_white_space(decode_utf8_at(text, begin).value)) break;
    end = begin;
  }
  return text.substr(start, end - start);
}

DecodedChar decode_utf8_at(std::string_view text, std::size_t offset) {
  if (offset >= text.size()) return {0, 0};
  auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  unsigned char lead = byte(offset);
  if (lead < 0x80) return {lead, 1};
  std::size_t len = 0;
  char32_t value = 0;
  // The smallest value that needs this length; anything lower is an overlong form.
  char32_t min = 0;
  if ((lead & 0xE0) == 0xC0) {
    len = 2, value = lead & 0x1F, min = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    len = 3, value = lead & 0x0F, min = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    len = 4, value = lead & 0x07, min = 0x10000;
  } else {
    // A continuation byte or a lead of 0xF8 and above cannot start a character.
    return {0xFFFD, 1};
  }
  if (offset + len > text.size()) return {0xFFFD, 1};
  for (std::size_t i = 1; i < len; ++i) {
    if ((byte(offset + i) & 0xC0) != 0x80) return {0xFFFD, 1};
    // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
    value = (value << 6) | (byte(offset + i) & 0x3F);
  }
  // C1 81 would give 0x41, below the minimum of 0x80, so it is refused. Taking just one byte lets
  // the caller resume at the very next one.
  if (value < min || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return {0xFFFD, 1};
  return {value, len};
}

void append_utf8(std::string& out, char32_t c) {
  if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) c = 0xFFFD;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    // U+00E9 becomes C3 A9: the top bits 0x3 go in the lead, the low six bits 0x29 in the second
    // byte.
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace vara
