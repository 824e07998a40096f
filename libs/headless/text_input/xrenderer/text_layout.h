// TextLayout: the laid-out form of an input's displayed text, one entry per hard line (the text
// split at line feeds), each wrapped into rows. The lines sit in a sum tree that sums their bytes,
// rows and heights, so the line holding an offset, a row or a height is found in logarithmic time
// and an edit replaces only the lines it touched; those wait unshaped until the next layout
// shapes them. That keeps a keystroke's cost independent of the text's length.
//
// Byte offsets are those of the displayed text; one line feed lies between consecutive lines.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "dore/text/text_shaper.h"
#include "sum_tree/sum_tree/sum_tree.h"

namespace headless::text_input {

// One hard line: shaped, or left by an edit to be shaped by the next layout.
struct LaidOutLine {
  std::shared_ptr<const dore::LineBoxState> state;  // null until shaped
  std::vector<dore::LineStyleRun> style_runs;
  std::size_t len = 0;  // bytes, without the line feed
  // What an edit put this line in place of, to tell whether shaping changed the layout.
  std::shared_ptr<const dore::LineBoxState> previous;

  struct Summary {
    std::size_t lines = 0;
    std::size_t bytes = 0;  // each line with its line feed
    std::size_t rows = 0;
    std::size_t unshaped = 0;
    double height = 0;
    void add_summary(const Summary& other) {
      lines += other.lines;
      bytes += other.bytes;
      rows += other.rows;
      unshaped += other.unshaped;
      height += other.height;
    }
  };
  Summary summary() const;
};

class TextLayout {
 public:
  // A line and where it lies in the whole text.
  struct LineRef {
    const LaidOutLine* line = nullptr;
    std::size_t index = 0;      // hard line number
    std::size_t utf8_ix = 0;    // its first byte
    std::size_t first_row = 0;  // rows above it
    dore::Pixels top{};         // heights above it

    const dore::LineBoxState& state() const { return *line->state; }
    std::size_t len() const { return line->len; }
    std::size_t row_count() const { return line->state->segments.size(); }
    dore::Pixels height() const { return line->state->size.height; }
    // As the framework's painter takes it.
    dore::LineBox box() const { return dore::LineBox{line->state, utf8_ix, line->style_runs}; }
  };
  // `shape(utf8_ix, len)`: the line box of the displayed text's line at that offset.
  using ShapeLine = std::function<dore::LineBox(std::size_t utf8_ix, std::size_t len)>;

  bool is_empty() const { return lines_.is_empty(); }
  std::size_t line_count() const { return lines_.summary().lines; }
  std::size_t row_count() const { return lines_.summary().rows; }
  dore::Pixels height() const { return dore::Pixels{static_cast<float>(lines_.summary().height)}; }
  bool has_unshaped() const { return lines_.summary().unshaped > 0; }

  std::optional<LineRef> line(std::size_t index) const;
  // The first line whose start plus length plus one exceeds `offset` (an offset at a line's end
  // belongs to it); none past the text.
  std::optional<LineRef> line_at_offset(std::size_t offset) const;
  // The line whose vertical extent holds `y`: the first above the text, the last below it.
  std::optional<LineRef> line_at_y(dore::Pixels y) const;
  // The line holding row `row`; none past the last row.
  std::optional<LineRef> line_at_row(std::size_t row) const;
  // `f(const LineRef&) -> bool` for the lines from `index` on, while it answers true.
  void for_each_line_from(std::size_t index, const std::function<bool(const LineRef&)>& f) const;

  // Replaces every line by `boxes`, taking their states and style runs; answers whether the
  // layout changed (line count, or a line's height, width or rows).
  bool assign(std::vector<dore::LineBox> boxes);
  // The displayed text's bytes [start, end) were replaced by `text`: the lines they touched become
  // the lines of the new text, unshaped until `shape_pending`.
  void edit(std::size_t start, std::size_t end, std::string_view text);
  // Shapes every unshaped line; answers whether that changed the layout.
  bool shape_pending(const ShapeLine& shape);

 private:
  using Tree = sum_tree::SumTree<LaidOutLine>;
  Tree lines_;
  // An edit changed the number of lines since the last shaping.
  bool line_count_changed_ = false;
};

// Whether two laid-out lines differ in height, width or where their rows wrap.
bool line_differs(const dore::LineBoxState& a, const dore::LineBoxState& b);

}  // namespace headless::text_input
