// Fuzzes highlighting: the first byte picks the language, the second where the text is cut into two
// chunks, the rest is the code. Whatever the code, highlighting ends, every run lies inside the text,
// and the styled runs are sorted and do not overlap.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "syntax/syntax_manager/syntax_manager.h"

namespace {

// Built once; its theme, the first built-in one, styles most captures.
const syntax::SyntaxManager& manager() {
  static const syntax::SyntaxManager compiled = syntax::new_compiled_syntax_manager();
  return compiled;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  auto language = static_cast<syntax::SyntaxName>(data[0] % syntax::kSyntaxNameCount);
  std::string_view code(reinterpret_cast<const char*>(data + 2), size - 2);
  std::size_t cut = code.empty() ? 0 : data[1] % (code.size() + 1);
  std::string_view chunks[] = {code.substr(0, cut), code.substr(cut)};
  syntax::TextProvider text(chunks);

  auto runs = syntax::capture_runs(manager(), text, language);
  for (const auto& run : runs) {
    if (run.start > run.end || run.end > code.size()) std::abort();
  }
  auto flat = syntax::flatten_runs(syntax::style_runs(manager().theme, runs, code.size()));
  std::size_t previous_end = 0;
  for (const auto& run : flat) {
    if (run.start < previous_end || run.start >= run.end || run.end > code.size()) std::abort();
    previous_end = run.end;
  }
  return 0;
}
