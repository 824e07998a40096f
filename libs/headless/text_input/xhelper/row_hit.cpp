#include "headless/text_input/xhelper/row_hit.h"

#include "dore/text/visual_line.h"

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
  // The candidates are the row's cluster starts and its end, each where its caret is drawn.
  std::size_t best = dore::VisualLine(state, chosen).nearest_index(x);
  return dore::LineBoxHit{best, chosen > 0 && best == row.utf8_ix};
}

}  // namespace headless::text_input
