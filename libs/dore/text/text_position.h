// Geometric queries on laid-out text, for carets and hit testing: where a byte offset is drawn,
// and which byte offset lies under a point. Offsets are UTF-8 byte offsets; an offset inside a
// character or a shaped cluster answers for the cluster that holds it.
//
// Positions are relative to the top left of the line box (or of the whole text for the queries
// over a list of line boxes) and take the horizontal alignment within `available_width` into
// account where the query says so.
#pragma once

#include <cstddef>
#include <optional>
#include <span>

#include "dore/text/line.h"
#include "dore/text/line_box_state.h"
#include "dore/text/text_shaper.h"

namespace dore {

// The x of the cluster holding `utf8_ix`; the line's width at or past its end.
Pixels x_for_index(const Line& line, std::size_t utf8_ix);
// The offset of the glyph under `x`; none left of the line, the line's length right of it.
std::optional<std::size_t> index_for_x(const Line& line, Pixels x);

// Where `utf8_ix` is drawn, before alignment; none past the line's end. An offset at a wrap
// belongs to the end of the upper visual line.
std::optional<Point<Pixels>> position_for_utf8_ix(const LineBoxState& state, std::size_t utf8_ix);

struct CaretPosition {
  Pixels x{};
  Pixels y{};
  Pixels height{};
  friend bool operator==(const CaretPosition&, const CaretPosition&) = default;
};

// How far right of the box's left edge a visual line `segment_width` wide starts under `align`.
Pixels alignment_offset(TextAlign align, Pixels available_width, Pixels segment_width);

// With `prefer_next_line`, an offset at a wrap is placed at the start of the lower visual line.
CaretPosition caret_position(const LineBoxState& state, std::size_t utf8_ix, Pixels available_width, TextAlign align,
                             bool prefer_next_line);
// Over a whole text: one line feed lies between consecutive boxes. None past the text's end.
std::optional<CaretPosition> position_for_index(std::span<const LineBox> boxes, std::size_t utf8_ix,
                                                Pixels available_width, TextAlign align, bool prefer_next_line);
// Whether the offset sits where a line wraps (its two caret placements differ in y).
bool is_at_wrap_boundary(std::span<const LineBox> boxes, std::size_t utf8_ix, Pixels available_width, TextAlign align);

struct LineBoxHit {
  std::size_t utf8_ix = 0;
  // The offset is the first byte of a visual line other than the first.
  bool at_wrapped_line_start = false;
};

// The offset under `point` within one line box: x is held inside the chosen visual line, and a
// point below the box selects its last visual line.
std::optional<LineBoxHit> hit_line_box_state(const LineBoxState& state, Point<Pixels> point, Pixels available_width,
                                             TextAlign align);
// The offset in the whole text under `point`; 0 without boxes.
std::size_t index_for_position(std::span<const LineBox> boxes, Point<Pixels> point, Pixels available_width,
                               TextAlign align);

// Visual lines over all boxes, and the box that holds visual line `row`.
std::size_t row_count(std::span<const LineBox> boxes);
std::optional<std::size_t> line_of_row(std::span<const LineBox> boxes, std::size_t row);

}  // namespace dore
