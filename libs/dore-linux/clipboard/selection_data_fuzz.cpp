// Clipboard and drop data as other programs send it: every parser that reads it must stay within
// the bytes it was given, whatever they are.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "dore-linux/clipboard/selection_data.h"
#include "dore-linux/clipboard/uri_list.h"
#include "vara/text/utf8.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::span<const std::uint8_t> bytes(data, size);
  (void)dore_linux::is_valid_bmp(bytes);
  (void)dore_linux::read_text_hash(bytes);
  std::string repaired = dore_linux::repair_utf8(bytes);
  if (!vara::is_valid_utf8(repaired)) __builtin_trap();
  std::string latin1 = dore_linux::latin1_to_utf8(bytes);
  if (!vara::is_valid_utf8(latin1)) __builtin_trap();
  (void)dore_linux::utf8_to_latin1(repaired);
  (void)dore_linux::paths_from_uri_list(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
