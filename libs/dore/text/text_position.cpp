/*
 * Converts between byte offsets in shaped, wrapped text and points on screen, in both directions.
 * From an offset, the search picks the line box, then the visual line inside it, then an x along
 * that line; from a point it picks box and visual line by height and then the offset by x. Lines
 * whose text is reordered get their x answers from `VisualLine`, the others straight from the
 * glyph positions. An offset at a wrap is both the end of one visual line and the start of the
 * next, so callers say which side they want. Nothing is stored between calls.
 */
#include "dore/text/text_position.h"

#include "dore/text/visual_line.h"

#include "xlog/log/log.h"

namespace dore {

namespace {

constexpr const char* kTarget = "dore::line::line_box::line_box";

// Ends are derived from the next start: segments starting at 0 and 6 in a line of 11 bytes end at
// 6 and 11.
std::size_t segment_end(const LineBoxState& state, std::size_t i) {
  return i + 1 < state.segments.size() ? state.segments[i + 1].utf8_ix : state.line().len;
}

// Where a caret at `utf8_ix` stands on visual line `i`, from its left edge.
Pixels caret_x_on(const LineBoxState& state, std::size_t i, std::size_t utf8_ix) {
  // Glyph positions run along the unwrapped line, so the segment's own start is taken off: a glyph
  // at 130 on a segment starting at 100 stands at 30.
  if (!reorders(state)) return x_for_index(state.line(), utf8_ix) - state.segments[i].position_x_in_line;
  return VisualLine(state, i).caret_x(utf8_ix);
}

}  // namespace

// Negative when the segment is wider than the space: centring 120 in 100 gives -10, and right
// alignment -20.
Pixels alignment_offset(TextAlign align, Pixels available_width, Pixels segment_width) {
  switch (align) {
    case TextAlign::Left: return Pixels{};
    case TextAlign::Center: return (available_width - segment_width) * 0.5f;
    case TextAlign::Right: break;
  }
  return available_width - segment_width;
}

Pixels x_for_index(const Line& line, std::size_t utf8_ix) {
  XLOG_DEBUG(kTarget, "utf8_ix={}", utf8_ix);
  if (utf8_ix < line.len) {
    // The first glyph of the cluster that holds the offset: the one starting last at or before it.
    const Glyph* holder = nullptr;
    for (const auto& item : line.items) {
      const auto* run = std::get_if<GlyphRun>(&item);
      if (run == nullptr) continue;
      for (const auto& glyph : run->glyphs) {
        if (glyph.utf8_ix == utf8_ix) return glyph.position.x;
        // The strict comparison between offsets keeps the first of several glyphs sharing one.
        // With glyphs at 0, 1 and 4, offset 2 resolves to the glyph at 1.
        if (glyph.utf8_ix < utf8_ix && (holder == nullptr || glyph.utf8_ix > holder->utf8_ix)) holder = &glyph;
      }
    }
    if (holder != nullptr) return holder->position.x;
  }
  XLOG_DEBUG(kTarget, "size.width={}", line.size.width);
  // Reached for the end of the line, and for an offset that no glyph starts at or before.
  return line.size.width;
}

std::optional<std::size_t> index_for_x(const Line& line, Pixels x) {
  if (x < Pixels{}) return std::nullopt;
  if (x > line.size.width) return line.len;
  for (const auto& item : line.items) {
    const auto* run = std::get_if<GlyphRun>(&item);
    if (run == nullptr) continue;
    for (std::size_t i = 0; i < run->glyphs.size(); ++i) {
      // The right edge must lie strictly past x, with no rounding to the nearer side: with edges
      // at 10 and 20, x = 9 gives the first glyph and x = 10 the second. Inline elements are
      // skipped, so a point over one gives the next glyph's offset.
      if (run->glyph_right(i) > x) return run->glyphs[i].utf8_ix;
    }
  }
  return line.len;
}

// The result is relative to the line box and ignores alignment; `caret_position` is the variant
// that adds it.
std::optional<Point<Pixels>> position_for_utf8_ix(const LineBoxState& state, std::size_t utf8_ix) {
  XLOG_DEBUG(kTarget, "position_from_utf8_ix, len={}, utf8_ix={}", state.line().len, utf8_ix);
  if (utf8_ix > state.line().len) return std::nullopt;
  Pixels y{};
  for (std::size_t i = 0; i < state.segments.size(); ++i) {
    const Segment& segment = state.segments[i];
    // With `>=`, an offset at a wrap stays at the end of the upper visual line.
    if (segment_end(state, i) >= utf8_ix) {
      Point<Pixels> position{caret_x_on(state, i, utf8_ix), y};
      XLOG_DEBUG(kTarget, "segment, position={}", position);
      return position;
    }
    y += segment.height;
  }
  // The last segment ends at the line's length, so this is reached only when there are no
  // segments.
  XLOG_DEBUG(kTarget, "position={}", Point<Pixels>{});
  return Point<Pixels>{};
}

CaretPosition caret_position(const LineBoxState& state, std::size_t utf8_ix, Pixels available_width, TextAlign align,
                             bool prefer_next_line) {
  Pixels y{};
  for (std::size_t i = 0; i < state.segments.size(); ++i) {
    const Segment& segment = state.segments[i];
    std::size_t end = segment_end(state, i);
    if (end < utf8_ix) {
      y += segment.height;
      continue;
    }
    // An empty segment has no glyph to measure from, so the caret takes the aligned start.
    if (segment.len == 0) return {alignment_offset(align, available_width, segment.width), y, segment.height};
    if (prefer_next_line && i + 1 < state.segments.size() && utf8_ix == end) {
      const Segment& next = state.segments[i + 1];
      Pixels x = caret_x_on(state, i + 1, utf8_ix) + alignment_offset(align, available_width, next.width);
      XLOG_DEBUG(kTarget, "next segment, x={}", x);
      return {x, y + segment.height, next.height};
    }
    // From where the visual line starts, which is before an inline element that opens it.
    Pixels x = caret_x_on(state, i, utf8_ix) + alignment_offset(align, available_width, segment.width);
    XLOG_DEBUG(kTarget, "segment, utf8_ix={}, x={}, segment_position_x={}", utf8_ix, x, segment.position_x_in_line);
    return {x, y, segment.height};
  }
  // Here the offset lies past the line's end or there are no segments; `y` already holds the sum
  // of the heights passed.
  return {Pixels{}, y, state.segments.empty() ? state.size.height : state.segments.back().height};
}

std::optional<CaretPosition> position_for_index(std::span<const LineBox> boxes, std::size_t utf8_ix,
                                                Pixels available_width, TextAlign align, bool prefer_next_line) {
  std::size_t text_len = 0;
  // Adds one byte for the line feed between neighbouring boxes: lines of 3 and 4 bytes make a text
  // of 8, where offset 3 ends the first line and 4 starts the second.
  for (std::size_t i = 0; i < boxes.size(); ++i) text_len += boxes[i].len() + (i > 0 ? 1 : 0);
  if (utf8_ix > text_len) return std::nullopt;
  Pixels above{};
  std::size_t start = 0;
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    const LineBox& box = boxes[i];
    std::size_t end = start + box.len() + (i + 1 < boxes.size() ? 1 : 0);
    // The offset of a line feed belongs to the line it ends.
    if (utf8_ix < end || i + 1 == boxes.size()) {
      CaretPosition caret = caret_position(*box.state, utf8_ix - start, available_width, align, prefer_next_line);
      caret.y += above;
      return caret;
    }
    above += box.height();
    start = end;
  }
  return std::nullopt;
}

// Asks for the caret with both preferences; a differing y means the offset has a place on two
// visual lines.
bool is_at_wrap_boundary(std::span<const LineBox> boxes, std::size_t utf8_ix, Pixels available_width, TextAlign align) {
  auto upper = position_for_index(boxes, utf8_ix, available_width, align, false);
  auto lower = position_for_index(boxes, utf8_ix, available_width, align, true);
  return upper && lower && upper->y != lower->y;
}

std::optional<LineBoxHit> hit_line_box_state(const LineBoxState& state, Point<Pixels> point, Pixels available_width,
                                             TextAlign align) {
  if (state.segments.empty()) return std::nullopt;
  // Starting from the last segment makes a point below the line land there.
  std::size_t chosen = state.segments.size() - 1;
  Pixels bottom{};
  for (std::size_t i = 0; i < state.segments.size(); ++i) {
    bottom += state.segments[i].height;
    if (bottom > point.y) {
      chosen = i;
      break;
    }
  }
  const Segment& segment = state.segments[chosen];
  // Held inside the visual line: a point left of a wrapped line must not land on the one above.
  Pixels x = (point.x - alignment_offset(align, available_width, segment.width)).max(Pixels{}).min(segment.width);
  std::optional<std::size_t> utf8_ix;
  if (reorders(state)) {
    utf8_ix = VisualLine(state, chosen).index_at(x);
  } else {
    utf8_ix = index_for_x(state.line(), x + segment.position_x_in_line);
  }
  if (!utf8_ix) return std::nullopt;
  // The flag marks a hit on the start of a wrapped visual line, an offset that `caret_position`
  // puts on the line above unless told to prefer the next.
  return LineBoxHit{*utf8_ix, chosen > 0 && *utf8_ix == segment.utf8_ix};
}

std::size_t index_for_position(std::span<const LineBox> boxes, Point<Pixels> point, Pixels available_width,
                               TextAlign align) {
  if (boxes.empty()) return 0;
  std::size_t i = 0;
  // `point` is a copy, moved into each box's own coordinates on the way down. The last box takes
  // whatever lies below it.
  while (i + 1 < boxes.size() && !(point.y < boxes[i].height())) {
    point.y -= boxes[i].height();
    ++i;
  }
  auto hit = hit_line_box_state(*boxes[i].state, point, available_width, align);
  // Without a hit, the start of the box is the answer.
  return boxes[i].utf8_ix + (hit ? hit->utf8_ix : 0);
}

std::size_t row_count(std::span<const LineBox> boxes) {
  std::size_t rows = 0;
  for (const auto& box : boxes) rows += box.state->segments.size();
  return rows;
}

std::optional<std::size_t> line_of_row(std::span<const LineBox> boxes, std::size_t row) {
  std::size_t rows = 0;
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    rows += boxes[i].state->segments.size();
    // Rows count from zero: with boxes of 2 and 3 visual lines, row 1 is in box 0, row 2 in box 1,
    // and row 5 in none.
    if (rows > row) return i;
  }
  return std::nullopt;
}

}  // namespace dore
