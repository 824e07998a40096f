// Where the caret moves over a rope: grapheme clusters, and the word scans of word movement,
// word deletion and double-click selection. A word character is one of vara::is_word_char.
//
// Grapheme stepping looks only at the hard lines around the offset (a line feed always ends a
// cluster), so a step costs the length of a line, not of the whole text.
#pragma once

#include <cstddef>

#include "rope/rope/rope.h"

namespace headless::text_input {

// The end of the cluster starting at `offset` (the length at the end), and the start of the one
// ending there (0 at the start).
std::size_t next_grapheme_boundary(const rope::Rope& text, std::size_t offset);
std::size_t prev_grapheme_boundary(const rope::Rope& text, std::size_t offset);

// Forward to just after a word character followed by a non-word character, or to the end.
std::size_t next_word_end(const rope::Rope& text, std::size_t offset);
// Backward to just before a word character preceded by a non-word character, or to the start.
std::size_t prev_word_start(const rope::Rope& text, std::size_t offset);
// Over non-word characters, forward to the first word character (or the end) and backward to
// where a word character precedes (or the start).
std::size_t non_word_run_end(const rope::Rope& text, std::size_t offset);
std::size_t non_word_run_start(const rope::Rope& text, std::size_t offset);

}  // namespace headless::text_input
