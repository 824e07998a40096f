// Fuzzes the syntax-theme pack reader: whatever it accepts has a debug text and, once written,
// reads back to a record that writes the same text again.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "syntax/syntax_theme/syntax_theme.h"
#include "xjson/xjson.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto pack = syntax::parse_syntax_theme_pack({reinterpret_cast<const char*>(data), size});
  if (!pack) return 0;
  (void)xjson::debug_text(*pack);
  // Weights beyond a float's range are written as null, so compare from the second writing on.
  auto first = syntax::parse_syntax_theme_pack(xjson::to_string(*pack));
  if (!first) std::abort();
  std::string written = xjson::to_string(*first);
  auto again = syntax::parse_syntax_theme_pack(written);
  if (!again || xjson::to_string(*again) != written) std::abort();
  return 0;
}
