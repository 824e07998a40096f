// The Unicode bidirectional algorithm (ICU's), as line layout needs it: the embedding levels of a
// hard line's text in runs, and the visual order of a visual line's pieces from their levels.
// A hard line is one paragraph; its direction is that of its first strong character (left to
// right when it has none).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace dore {

// A stretch of text at one level, in UTF-8 bytes.
struct BidiRun {
  std::size_t start = 0;
  std::size_t end = 0;
  std::uint8_t level = 0;
  friend bool operator==(const BidiRun&, const BidiRun&) = default;
};

struct BidiParagraph {
  std::uint8_t level = 0;
  // In text order and covering the text; empty when all of it is at level 0.
  std::vector<BidiRun> runs;
};

// Whether the text holds a character that makes some of it right to left (a quick look that
// lets left-to-right text skip the algorithm).
bool may_reorder(std::string_view text);
// The levels of `text` (invalid UTF-8 counts as U+FFFD, a left-to-right neutral).
BidiParagraph bidi_paragraph(std::string_view text);
// The visual order of pieces whose levels are given in text order: `order[i]` is the text-order
// index of the i-th piece from the left (rule L2).
void visual_order(std::span<const std::uint8_t> levels, std::span<std::size_t> order);

}  // namespace dore
