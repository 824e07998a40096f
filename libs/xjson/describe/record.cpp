/*
 * Derives camelCase keys and PascalCase diagnostic names from declared names, changing ASCII
 * letters only, and panics with the text and both results when a straight read and a decoding
 * disagree.
 */
#include "xjson/describe/record.h"

namespace xjson::detail {

std::string camel_case(std::string_view snake) {
  std::string out;
  out.reserve(snake.size());
  bool upper = false;
  for (char c : snake) {
    if (c == '_') {
      // A leading underscore is dropped without raising the next letter: `_user_id` gives
      // `userId`.
      upper = !out.empty();
      continue;
    }
    out.push_back(upper && c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c);
    upper = false;
  }
  return out;
}

}  // namespace xjson::detail

#include "xjson/describe/enumeration.h"

namespace xjson::detail {

std::string pascal_case(std::string_view name) {
  std::string out;
  bool upper = true;
  for (char c : name) {
    if (c == '_' || c == '-' || c == '.' || c == ' ') {
      upper = true;
      continue;
    }
    out.push_back(upper && c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c);
    // Any kept character uses up the pending capital, even a digit: `v_2beta` gives `V2beta`.
    upper = false;
  }
  return out;
}

}  // namespace xjson::detail

#include "vara/panic/panic.h"
#include "xjson/xjson.h"

namespace xjson::detail {

void report_read_mismatch(std::string_view text, std::string_view read, std::string_view decoded) {
  VARA_PANIC("a JSON text read straight differs from its decoding: text={}, read={}, decoded={}", text, read, decoded);
}

}  // namespace xjson::detail
