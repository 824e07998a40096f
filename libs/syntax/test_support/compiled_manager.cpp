/*
 * Turns highlighting results into plain lines that tests can compare, all from one shared manager.
 */
#include "syntax/test_support/compiled_manager.h"

#include <fmt/format.h>

namespace syntax::test {

const SyntaxManager& compiled_manager() {
  // Built on the first call and kept until the program ends, so later calls skip the compiling.
  static const SyntaxManager manager = new_compiled_syntax_manager();
  return manager;
}

std::vector<std::string> describe(std::span<const CaptureRun> runs) {
  std::vector<std::string> lines;
  for (const CaptureRun& run : runs) lines.push_back(fmt::format("{} {}-{}", run.name, run.start, run.end));
  return lines;
}

std::vector<std::string> runs_of(std::string_view text, SyntaxName language) {
  return describe(capture_runs(compiled_manager(), TextProvider(text), language));
}

std::vector<std::string> runs_within(std::string_view text, SyntaxName language, std::size_t start, std::size_t end) {
  std::vector<CaptureRun> inside;
  for (const CaptureRun& run : capture_runs(compiled_manager(), TextProvider(text), language)) {
    // A run that crosses either edge is dropped, not cut: for 5 to 10, a run 4-8 is left out.
    if (run.start >= start && run.end <= end) inside.push_back(run);
  }
  return describe(inside);
}

}  // namespace syntax::test
