#include <cmath>
#include <limits>

#include "dore/text/text_position.h"
#include "dore/text/visual_line.h"
#include "headless/text_area/text_area.h"
#include "xlog/log/log.h"

namespace headless::text_area {
namespace {

constexpr std::string_view kMovementTarget = "headless::components::text_area::xaction::text_area_movement_actions";

}  // namespace

std::optional<RowTarget> compute_text_cursor_utf8_ix(const text_input::TextInputRenderer& r, std::size_t offset,
                                                     std::uint8_t bias, dore::Pixels preferred_x, std::ptrdiff_t rows) {
  XLOG_DEBUG(kMovementTarget, "text_cursor_utf8_ix={}, text_cursor_preferred_position_x={}, direction={}", offset,
             preferred_x, rows);
  const text_input::TextLayout& layout = r.layout();
  std::size_t shown = r.to_display(offset);
  std::optional<text_input::TextLayout::LineRef> line = layout.line_at_offset(shown);
  if (!line || !line->line->state) return std::nullopt;
  std::size_t within = shown - line->utf8_ix;
  if (within > line->len()) return std::nullopt;

  // An offset at the start of a row belongs to that row, unless its caret stands at the end of
  // the row above (else moving up from the end of a wrapped row would land where it started).
  const auto& segments = line->state().segments;
  std::size_t segment = segments.size() - 1;
  for (std::size_t i = 0; i + 1 < segments.size(); ++i) {
    if (within < segments[i + 1].utf8_ix || (bias == 0 && within == segments[i + 1].utf8_ix)) {
      segment = i;
      break;
    }
  }
  std::size_t segment_ix = line->first_row + segment;
  std::ptrdiff_t wanted = static_cast<std::ptrdiff_t>(segment_ix) + rows;
  std::size_t last_row = layout.row_count() - 1;
  std::size_t new_segment_ix = wanted < 0 ? 0 : std::min(static_cast<std::size_t>(wanted), last_row);
  XLOG_DEBUG(kMovementTarget, "segment_ix={}, new_segment_ix={}", segment_ix, new_segment_ix);

  // Up from the first row goes to the start of the text; down from the last row stays on it.
  if (rows < 0 && segment_ix == 0) return RowTarget{0, 0};
  std::optional<text_input::TextLayout::LineRef> target = layout.line_at_row(new_segment_ix);
  if (!target || !target->line->state) return std::nullopt;
  const dore::Segment& row = target->state().segments[new_segment_ix - target->first_row];
  XLOG_DEBUG(kMovementTarget, "line_box_ix={}, line_box_segment_ix={}", target->index,
             new_segment_ix - target->first_row);
  std::size_t within_target = row.end();
  if (preferred_x < row.width) {
    std::optional<std::size_t> index;
    if (dore::reorders(target->state())) {
      index = dore::VisualLine(target->state(), new_segment_ix - target->first_row).index_at(preferred_x);
    } else {
      index = dore::index_for_x(target->state().line(), preferred_x + row.position_x_in_line);
    }
    if (index) within_target = std::min(*index, row.end());
  }
  std::size_t result = target->utf8_ix + within_target;
  XLOG_DEBUG(kMovementTarget, "new_text_cursor_utf8_ix={}", result);
  // The end of a row is also the start of the next one: the caret stays at the end of this one.
  bool at_row_end = within_target == row.end() && row.end() > row.utf8_ix;
  return RowTarget{r.to_text(result), at_row_end ? std::uint8_t{0} : std::uint8_t{1}};
}

std::size_t page_rows(const text_input::TextInputRenderer& r) {
  float rows = r.frame.size.height.value / r.frame.line_height.value;
  XLOG_DEBUG(kMovementTarget, "line_count={}", rows);
  if (std::isnan(rows) || rows <= 0) return 0;
  if (rows >= static_cast<float>(std::numeric_limits<std::ptrdiff_t>::max())) {
    return static_cast<std::size_t>(std::numeric_limits<std::ptrdiff_t>::max());
  }
  return static_cast<std::size_t>(rows);
}

}  // namespace headless::text_area
