// For the syntax tests: one SyntaxManager with every query compiled, built once per test binary,
// and the capture runs of a text written as "name start-end" lines, so expectations read as text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "syntax/syntax_manager/syntax_manager.h"

namespace syntax::test {

const SyntaxManager& compiled_manager();

std::vector<std::string> describe(std::span<const CaptureRun> runs);
std::vector<std::string> runs_of(std::string_view text, SyntaxName language);
// The runs whose range lies inside [start, end).
std::vector<std::string> runs_within(std::string_view text, SyntaxName language, std::size_t start, std::size_t end);

}  // namespace syntax::test
