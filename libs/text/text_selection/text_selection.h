// TextSelection: a range of a text between an anchor and an active end. `TextSelectionState` is
// shared between the owner that changes the range (a text input's renderer, the rich-text view)
// and its element, which writes the geometry of both ends and of the rows the range covers every
// frame. `TextSelection` is a handle to that state (copies share it) and also the element that
// paints the highlight: the covered rows as one filled shape with rounded corners
// (selection_path.h). Main thread only.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "dore/color/color.h"
#include "dore/element/drawable.h"
#include "dore/text_style/text_style.h"
#include "text/state_element/state_element.h"

namespace text {

// One end of a selection: its offset, and where a caret at it stands (window coordinates once
// the owner's element has painted) with its row's height.
struct TextSelectionIx {
  std::size_t utf8_ix = 0;
  dore::Point<dore::Pixels> position{};
  dore::Pixels height{};
  bool operator==(const TextSelectionIx&) const = default;
};

struct TextSelectionRange {
  TextSelectionIx start;  // never after `end`
  TextSelectionIx end;
  bool operator==(const TextSelectionRange&) const = default;
};

struct TextSelectionState {
  std::optional<TextSelectionRange> range;
  // The rows the selection touches, in window coordinates.
  std::vector<dore::Bounds<dore::Pixels>> lines;
  // The rows already end where the selection does (rows with right-to-left text may be several
  // stretches): they are not cut at the two ends.
  bool lines_are_cut = false;
  dore::Hsla color;
  // The anchor is `end` (true) or `start` (false).
  bool is_reversed = false;
  // A mouse press started the selection and the button is still down.
  bool is_selecting = false;
  dore::TextAlign text_align = dore::TextAlign::Left;
};

class TextSelection : public StateElement<TextSelection> {
 public:
  // A fresh state: the colour #0044ff2d, no range.
  TextSelection();
  explicit TextSelection(std::shared_ptr<TextSelectionState> state) : state_(std::move(state)) {}

  bool has_selection() const { return state_->range.has_value(); }
  std::optional<TextSelectionRange> range() const { return state_->range; }
  // Positions stay provisional until the owner's element paints; `is_reversed` is kept.
  void set_range(std::size_t start, std::size_t end);
  void set_reversed(bool reversed) { state_->is_reversed = reversed; }
  bool is_reversed() const { return state_->is_reversed; }
  std::optional<std::size_t> anchor_utf8_ix() const;
  // Moves the active end to `end`, swapping the anchor over when `end` passes it.
  void extend_to(TextSelectionIx end);
  void set_lines(std::vector<dore::Bounds<dore::Pixels>> lines, bool cut = false) {
    state_->lines = std::move(lines);
    state_->lines_are_cut = cut;
  }
  // No range, not reversed and no mouse selection in progress.
  void clear();
  bool is_selecting() const { return state_->is_selecting; }
  void set_selecting(bool selecting) { state_->is_selecting = selecting; }

  TextSelectionState& state() const { return *state_; }

  // ---- Element ----
  static constexpr const char* kElementId = "text::text_selection::text_selection::TextSelection";
  // The highlight, when the range has two different ends.
  void paint_state(dore::Window& window) const;

 private:
  std::shared_ptr<TextSelectionState> state_;
};

}  // namespace text
