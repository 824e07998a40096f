// TextArea: the multi-line text input. Beside the text input's own actions it moves and selects
// by rows, keeping the caret's preferred x across vertical moves, moves by pages of visible rows,
// inserts a line feed for the three kinds of enter (each can be switched off), and pastes text
// with its line breaks.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

#include "headless/text_input/xcomponents/input_component.h"

namespace headless::text_area {

class TextArea : public text_input::InputComponent<TextArea> {
 public:
  static constexpr std::string_view kTypeName = "headless::components::text_area::text_area::TextArea";

  explicit TextArea(text_input::TextInput input) : input_(std::move(input)) { input_.is_multiline = true; }
  static TextArea make(vara::SourceLocation at = vara::SourceLocation::current()) {
    return TextArea(text_input::TextInput::make(at));
  }

  text_input::TextInput& input() { return input_; }
  text_input::DivRefiner refiner(dore::WeakEntity<text_input::TextInputRenderer> renderer) const;

  bool enter_inserts_newline = true;
  bool secondary_enter_inserts_newline = true;
  bool shift_enter_inserts_newline = true;

 private:
  text_input::TextInput input_;
};

// Where a vertical move lands: the offset, and the caret's bias there (0 at the end of an upper
// row, 1 at the start of a lower one), so that the caret is drawn on the row it moved to.
struct RowTarget {
  std::size_t utf8_ix = 0;
  std::uint8_t bias = 0;
  bool operator==(const RowTarget&) const = default;
};

// The text offset `rows` rows above (negative) or below `offset`, at the preferred x; none when
// the layout cannot place the offset. An offset at a soft wrap is on the row its caret is drawn
// on: the upper one with bias 0, the lower one with bias 1. Moving up from the first row gives 0.
std::optional<RowTarget> compute_text_cursor_utf8_ix(const text_input::TextInputRenderer& r, std::size_t offset,
                                                     std::uint8_t bias, dore::Pixels preferred_x, std::ptrdiff_t rows);
// Whole visible rows per page: the visible height over the line height, 0 when not a number.
std::size_t page_rows(const text_input::TextInputRenderer& r);

}  // namespace headless::text_area
