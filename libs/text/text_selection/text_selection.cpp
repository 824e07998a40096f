/*
 * Keeps the two ends of a text selection in a state object that handles share, and turns the
 * covered rows into one filled path. extend_to moves the active end around a fixed anchor, and
 * is_reversed records which end that anchor is. paint_state reads rows and end positions that must
 * already be in the state when it runs, and it paints nothing without a range.
 */
#include "text/text_selection/text_selection.h"

#include "dore/scene/primitives.h"
#include "dore/window/window.h"
#include "text/text_selection/selection_path.h"
#include "xlog/log/log.h"

namespace text {
namespace {

constexpr std::string_view kElementTarget = "text::text_selection::xelement";

}  // namespace

TextSelection::TextSelection() : state_(std::make_shared<TextSelectionState>()) {
  state_->color = dore::rgba_to_hsla(dore::Rgba{0x00 / 255.0f, 0x44 / 255.0f, 0xFF / 255.0f, 0x2D / 255.0f});
}

void TextSelection::set_range(std::size_t start, std::size_t end) {
  state_->range = TextSelectionRange{TextSelectionIx{start, {}, {}}, TextSelectionIx{end, {}, {}}};
}

std::optional<std::size_t> TextSelection::anchor_utf8_ix() const {
  if (!state_->range) return std::nullopt;
  return state_->is_reversed ? state_->range->end.utf8_ix : state_->range->start.utf8_ix;
}

void TextSelection::extend_to(TextSelectionIx end) {
  if (!state_->range) return;
  TextSelectionRange& range = *state_->range;
  std::size_t anchor = *anchor_utf8_ix();
  if (end.utf8_ix < anchor) {
    if (!state_->is_reversed) {
      // The anchor is copied over to `end` before `start` is overwritten, or its offset and
      // position would be lost. With 3 arriving for the range 10 to 12, the result is 3 to 10,
      // reversed.
      range.end = range.start;
      state_->is_reversed = true;
    }
    range.start = end;
  } else {
    if (state_->is_reversed) {
      range.start = range.end;
      state_->is_reversed = false;
    }
    range.end = end;
  }
}

void TextSelection::clear() {
  state_->range.reset();
  state_->is_reversed = false;
  state_->is_selecting = false;
}

void TextSelection::paint_state(dore::Window& window) const {
  const TextSelectionState& s = *state_;
  if (!s.range) return;
  const TextSelectionRange& range = *s.range;
  XLOG_DEBUG(kElementTarget, "range=({}, {}), color={}, start_position={}, end_position={}, end_height={}",
             range.start.utf8_ix, range.end.utf8_ix, s.color, range.start.position, range.end.position,
             range.end.height);
  // Equality covers position and height as well as the offset.
  if (range.start == range.end || s.lines.empty()) return;
  auto path = selection_path(s.lines, range.start.position, range.end.position, s.text_align, !s.lines_are_cut).build();
  if (!path) {
    XLOG_ERROR(kElementTarget, "{}", path.error().chain());
    return;
  }
  window.paint_path(std::move(*path), dore::QuadBackground::solid(s.color));
}

}  // namespace text
