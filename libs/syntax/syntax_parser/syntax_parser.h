// Highlighting one code text: parse it with its language's grammar, run the language's combined
// query over the tree, follow injections into other languages, and turn capture names into theme
// styles.
//
//   capture_runs   the capture runs, in the order built (overlapping, some without a style);
//   style_runs     each run's style under a theme, ends clamped to the text;
//   flatten_runs   the styled runs a text layout draws: sorted, non-overlapping, adjacent equal
//                  styles joined; where runs overlap the shortest one decides (of equal ones the
//                  later), and a run without a style lets the runs around it show.
//
// The caching entry point for code blocks is SyntaxManager::highlight. Everything here keeps
// nothing between calls and runs on the thread that owns the manager.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "syntax/syntax_manager/capture_style.h"
#include "syntax/syntax_manager/syntax_name.h"
#include "syntax/text_provider/text_provider.h"

namespace syntax {

struct SyntaxManager;

// A capture of the query: its name (a view into the compiled query), the theme slots of its
// style, and its byte range in the text.
struct CaptureRun {
  std::string_view name;
  CaptureStyleSlots style;
  std::size_t start = 0;
  std::size_t end = 0;
};

struct HighlightedRun {
  std::optional<HighlightStyle> style;
  std::size_t start = 0;
  std::size_t end = 0;
};

// What a code block draws: `style` over the bytes [start, end).
struct StyledRun {
  std::size_t start = 0;
  std::size_t end = 0;
  HighlightStyle style;
  friend bool operator==(const StyledRun&, const StyledRun&) = default;
};

// The runs of `text` in `language` (none: Plain). Plain, a language without a configuration and
// an empty text give none. Injected content is parsed on its own, read across chunks.
std::vector<CaptureRun> capture_runs(const SyntaxManager& manager, const TextProvider& text,
                                     std::optional<SyntaxName> language);

std::vector<HighlightedRun> style_runs(const SyntaxTheme& theme, std::span<const CaptureRun> runs,
                                       std::size_t text_len);

std::vector<StyledRun> flatten_runs(std::span<const HighlightedRun> runs);

// All three steps with the manager's current theme.
std::vector<StyledRun> highlight_text(const SyntaxManager& manager, const TextProvider& text,
                                      std::optional<SyntaxName> language);

}  // namespace syntax
