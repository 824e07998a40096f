#include "headless/text_input/xhelper/row_hit.h"

#include <cmath>

namespace headless::text_input {

dore::LineBoxHit hit_row(const dore::LineBoxState& state, dore::Point<dore::Pixels> point, dore::Pixels available_width,
                         dore::TextAlign align) {
  if (state.segments.empty()) return {};
  std::size_t chosen = state.segments.size() - 1;
  dore::Pixels bottom{};
  for (std::size_t i = 0; i < state.segments.size(); ++i) {
    bottom += state.segments[i].height;
    if (bottom > point.y) {
      chosen = i;
      break;
    }
  }
  const dore::Segment& row = state.segments[chosen];
  dore::Pixels x = (point.x - dore::alignment_offset(align, available_width, row.width)).max({}).min(row.width);
  float target = (x + row.position_x_in_line).value;

  // The candidates are the row's cluster starts and its end.
  std::size_t best = row.utf8_ix;
  float best_distance = std::abs(dore::x_for_index(state.line, row.utf8_ix).value - target);
  auto consider = [&](std::size_t utf8_ix) {
    float distance = std::abs(dore::x_for_index(state.line, utf8_ix).value - target);
    if (distance < best_distance) {
      best = utf8_ix;
      best_distance = distance;
    }
  };
  for (const dore::LineItem& item : state.line.items) {
    const auto* run = std::get_if<dore::GlyphRun>(&item);
    if (!run) continue;
    for (const dore::Glyph& glyph : run->glyphs) {
      if (glyph.utf8_ix > row.utf8_ix && glyph.utf8_ix < row.end()) consider(glyph.utf8_ix);
    }
  }
  if (row.end() > row.utf8_ix) {
    // The end of the last row is the line's end, whose x is the line's width.
    float end_x =
        row.end() >= state.line.len ? state.line.size.width.value : dore::x_for_index(state.line, row.end()).value;
    float distance = std::abs(end_x - target);
    if (distance < best_distance) best = row.end();
  }
  return dore::LineBoxHit{best, chosen > 0 && best == row.utf8_ix};
}

}  // namespace headless::text_input
