// Fuzzes rope edits against a string: each input line is one edit "start end text" (offsets taken
// modulo the length and moved back to character boundaries), checked after every step together
// with the line and UTF-16 queries.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "rope/rope/rope.h"
#include "vara/text/text.h"
#include "vara/text/text_chunks.h"
#include "vara/text/utf8.h"

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

// Text that isn't UTF-8 as a whole is rejected up front. Skipped lines still count towards the 64
// steps, since the loop condition does the counting.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  if (!vara::is_valid_utf8(input)) return 0;
  std::string model;
  rope::Rope rope;
  std::size_t edits = 0;
  while (!input.empty() && edits++ < 64) {
    std::size_t cut = input.find('\n');
    std::string_view line = input.substr(0, cut);
    input.remove_prefix(cut == std::string_view::npos ? input.size() : cut + 1);
    // The first two bytes of a line serve as raw numbers 0 to 255, and a missing one counts as 0.
    std::size_t a = line.size() > 0 ? static_cast<unsigned char>(line[0]) : 0;
    std::size_t b = line.size() > 1 ? static_cast<unsigned char>(line[1]) : 0;
    std::string_view text = line.size() > 2 ? line.substr(2) : std::string_view();
    // Cutting off two bytes can split a character, so the remainder is checked again.
    if (!vara::is_valid_utf8(text)) continue;
    std::string repeated;
    for (std::size_t i = 0; i < (a % 5) + 1; ++i) repeated.append(text);
    if (a % 7 == 0) repeated.push_back('\n');
    // The `+ 1` lets an edit start at the very end and avoids a modulo by zero on an empty model.
    // With a = 7 and 10 ASCII bytes, 259 % 11 gives 6.
    std::size_t start = vara::floor_char_boundary(model, a * 37 % (model.size() + 1));
    // Never falls below `start`, which is itself a boundary.
    std::size_t end = vara::floor_char_boundary(model, std::min(model.size(), start + b * 3));
    rope.replace(start, end, repeated);
    model.replace(start, end - start, repeated);
    check(rope == std::string_view(model));
    std::vector<std::string_view> whole{model};
    // `end` was measured before the edit, so it may now lie past the text or inside a character.
    for (std::size_t probe : {std::size_t(0), start, end, start + repeated.size(), model.size()}) {
      check(rope.utf16_offset_from_byte_offset(probe) == vara::utf16_offset_from_byte_offset(whole, probe));
      check(rope.byte_offset_from_utf16_offset(probe) == vara::byte_offset_from_utf16_offset(whole, probe));
      std::size_t at = std::min(probe, model.size());
      // Searching from `at - 1` leaves out a line feed at `at` itself, which ends this line.
      std::size_t line_start = at == 0 ? 0 : model.rfind('\n', at - 1);
      line_start = (at == 0 || line_start == std::string::npos) ? 0 : line_start + 1;
      check(rope.line_start(at) == line_start);
      check(rope.line_end(at) == std::min(model.find('\n', at), model.size()));
    }
  }
  return 0;
}
