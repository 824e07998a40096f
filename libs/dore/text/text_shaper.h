// Shaping a whole text into line boxes: the text is cut at line feeds, its line runs are divided
// between the hard lines and merged into shaping runs and style runs, and each hard line is laid
// out (and wrapped) through the window's line cache. A line clamp counts visual lines across
// hard lines: hard lines past it are not shaped at all.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include <fmt/format.h>

#include "dore/shared_string/shared_string.h"
#include "dore/text/line_box_state.h"
#include "dore/text/line_run.h"
#include "dore/text/window_text_context.h"

namespace dore {

// One hard line of a shaped text.
struct LineBox {
  std::shared_ptr<const LineBoxState> state;
  std::size_t utf8_ix = 0;  // of the line's first byte in the whole text
  std::vector<LineStyleRun> line_style_runs;

  std::size_t len() const { return state->line().len; }
  Pixels height() const { return state->size.height; }
  Pixels width() const { return state->size.width; }
};

std::vector<LineBox> shape_text(WindowTextContext& context, const SharedString& text, std::span<const LineRun> runs,
                                std::optional<std::span<const SpanElementLayout>> span_element_layouts,
                                Pixels empty_line_height, std::optional<Pixels> wrap_width,
                                std::optional<std::size_t> line_clamp, std::optional<OverflowWrap> overflow_wrap);

}  // namespace dore

template <>
struct fmt::formatter<dore::LineBox> : fmt::formatter<std::string_view> {
  auto format(const dore::LineBox& box, fmt::format_context& context) const {
    return fmt::format_to(context.out(), "LineBox {{ len: {}, segment_len: {}, utf8_ix: {}, size: {} }}", box.len(),
                          box.state->segments.size(), box.utf8_ix, box.state->size);
  }
};
