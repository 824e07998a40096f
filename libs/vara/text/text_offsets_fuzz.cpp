// Fuzzes the offset helpers over valid UTF-8 cut into chunks at arbitrary bytes: conversions agree
// with a decode of the whole text, a converted offset comes back on the end of its character,
// and grapheme steps move strictly and land on character boundaries.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "vara/text/text.h"
#include "vara/text/text_chunks.h"
#include "vara/text/utf8.h"

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  if (!vara::is_valid_utf8(input)) return 0;
  std::vector<std::string_view> chunks;
  for (std::size_t i = 0, step = 1; i < input.size(); i += step, step = step * 2 + 1) {
    chunks.push_back(input.substr(i, step));
  }

  std::vector<std::size_t> starts;  // byte offset of each character
  std::vector<std::size_t> units;   // UTF-16 offset of each character
  std::size_t total_units = 0;
  for (std::size_t offset = 0; offset < input.size();) {
    vara::DecodedChar c = vara::decode_utf8_at(input, offset);
    starts.push_back(offset);
    units.push_back(total_units);
    total_units += c.value >= 0x10000 ? 2 : 1;
    offset += c.len;
  }
  check(vara::utf16_offset_from_byte_offset(chunks, input.size()) == total_units);
  check(vara::byte_offset_from_utf16_offset(chunks, total_units + 1) == input.size());
  for (std::size_t i = 0; i < starts.size(); ++i) {
    check(vara::utf16_offset_from_byte_offset(chunks, starts[i]) == units[i]);
    check(vara::byte_offset_from_utf16_offset(chunks, units[i]) == starts[i]);
  }
  for (std::size_t offset = 0; offset <= input.size(); ++offset) {
    std::size_t back = vara::byte_offset_from_utf16_offset(chunks, vara::utf16_offset_from_byte_offset(chunks, offset));
    check(back >= offset && vara::is_char_boundary(input, back));
    std::size_t next = vara::next_grapheme_boundary(input, offset);
    std::size_t prev = vara::prev_grapheme_boundary(input, offset);
    check(vara::is_char_boundary(input, next) && vara::is_char_boundary(input, prev));
    check(offset == input.size() ? next == offset : next > offset);
    check(offset == 0 ? prev == 0 : prev < offset);
  }
  return 0;
}
