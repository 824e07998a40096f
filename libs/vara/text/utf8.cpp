#include "vara/text/utf8.h"

#include <simdjson.h>

namespace vara {

namespace {
// Below this the call into the vectorised validator costs more than the bytes.
constexpr std::size_t kVectorised = 64;

bool is_valid_utf8_scalar(std::string_view text) {
  const char* p = text.data();
  const char* end = p + text.size();
  while (p != end) {
    if (static_cast<unsigned char>(*p) < 0x80) {
      ++p;
      continue;
    }
    std::size_t n = utf8_sequence_length(p, end);
    if (n == 0) return false;
    p += n;
  }
  return true;
}
}  // namespace

bool is_valid_utf8(std::string_view text) {
  if (text.size() < kVectorised) return is_valid_utf8_scalar(text);
  return simdjson::validate_utf8(text.data(), text.size());
}

}  // namespace vara
