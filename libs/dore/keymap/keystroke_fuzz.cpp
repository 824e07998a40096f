// Fuzzes the keystroke parser: a text parses to a keystroke with a key, or fails carrying the
// whole text.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "dore/keymap/keystroke.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  auto keystroke = dore::Keystroke::parse(text);
  if (!keystroke) {
    if (keystroke.error().keystroke != text) std::abort();
    return 0;
  }
  if (keystroke->key.empty() || keystroke->to_string().empty()) std::abort();
  return 0;
}
