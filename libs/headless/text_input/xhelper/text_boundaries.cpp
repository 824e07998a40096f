/*
 * Finds caret stops by handing the hard lines around the offset to the grapheme search, and word
 * stops by scanning characters outwards from the offset to a word edge.
 */
#include "headless/text_input/xhelper/text_boundaries.h"

#include <algorithm>
#include <optional>

#include "vara/text/graphemes.h"
#include "vara/text/text.h"

namespace headless::text_input {

std::size_t next_grapheme_boundary(const rope::Rope& text, std::size_t offset) {
  if (offset >= text.len()) return text.len();
  std::size_t start = text.line_start(offset);
  // Takes in the line feed, so that a step from the end of a line crosses it: in "ab\ncd" offset 2
  // goes to 3.
  std::size_t end = std::min(text.line_end(offset) + 1, text.len());
  return start + vara::next_grapheme_boundary(text.slice(start, end), offset - start);
}

std::size_t prev_grapheme_boundary(const rope::Rope& text, std::size_t offset) {
  offset = std::min(offset, text.len());
  if (offset == 0) return 0;
  // Looks from the byte before, so that at the start of a line the slice reaches back over the
  // line feed: 3 in "ab\ncd" goes to 2.
  std::size_t start = text.line_start(offset - 1);
  std::size_t end = std::min(text.line_end(offset) + 1, text.len());
  return start + vara::prev_grapheme_boundary(text.slice(start, end), offset - start);
}

std::size_t next_word_end(const rope::Rope& text, std::size_t offset) {
  bool after_word = false;
  for (rope::RopeChar c : text.chars_at(offset)) {
    bool word = vara::is_word_char(c.value);
    if (after_word && !word) return c.offset;
    after_word = word;
  }
  return text.len();
}

std::size_t prev_word_start(const rope::Rope& text, std::size_t offset) {
  std::optional<rope::RopeChar> later;
  for (rope::RopeChar c : text.reversed_chars_at(offset)) {
    // `later` is the character after `c` in the text: from 5 in "ab cd" the space at 2 answers 3.
    if (later && vara::is_word_char(later->value) && !vara::is_word_char(c.value)) return later->offset;
    later = c;
  }
  return 0;
}

std::size_t non_word_run_end(const rope::Rope& text, std::size_t offset) {
  for (rope::RopeChar c : text.chars_at(offset)) {
    if (vara::is_word_char(c.value)) return c.offset;
  }
  return text.len();
}

std::size_t non_word_run_start(const rope::Rope& text, std::size_t offset) {
  std::size_t start = std::min(offset, text.len());
  for (rope::RopeChar c : text.reversed_chars_at(offset)) {
    if (vara::is_word_char(c.value)) return start;
    start = c.offset;
  }
  return 0;
}

}  // namespace headless::text_input
