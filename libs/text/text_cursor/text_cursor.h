// TextCursor: the blinking caret of a text input. `TextCursorState` is shared between the input's
// renderer, which owns the caret's offset and restarts the blink on every change, and its element,
// which writes the caret's geometry and focus every frame. `TextCursor` is a handle to that state
// (copies share it) and also the element that paints the caret as a 2-pixel bar.
//
// The blink is a chain of one-shot main-thread timers: a change makes the caret solid at once
// (`pause_blinking`), 300 ms later it starts toggling every 500 ms while the owner is focused and
// enabled. An epoch counter makes every older pending step do nothing, so only the latest chain
// acts. Pending steps hold the state weakly: dropping the last handle cancels them. Main thread only.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

#include "dore/color/color.h"
#include "dore/element/drawable.h"
#include "dore/entity/entity_id.h"
#include "dore/text_style/text_style.h"
#include "scheduler/task/task.h"
#include "text/state_element/state_element.h"

namespace text {

inline constexpr std::chrono::milliseconds kBlinkPause{300};
inline constexpr std::chrono::milliseconds kBlinkInterval{500};

struct TextCursorState {
  dore::Hsla color;
  std::optional<scheduler::Task<void>> blink_task;
  std::uint64_t state_epoch = 0;
  dore::Point<dore::Pixels> parent_position{};
  std::size_t utf8_ix = 0;
  // The caret's top left relative to `parent_position`, and its height.
  dore::Point<dore::Pixels> position{};
  dore::Pixels height{};
  dore::Pixels preferred_position_x{};
  dore::TextAlign text_align = dore::TextAlign::Left;
  bool is_visible = false;
  bool is_solid = false;
  bool is_parent_focused = false;
  bool is_parent_disabled = false;
  bool keeps_preferred_position_x = false;
  bool is_parent_scroll_offset_updated = false;
  // At a soft wrap: 0 puts the caret at the end of the upper row, 1 at the start of the lower one.
  std::uint8_t bias = 0;
};

class TextCursor : public StateElement<TextCursor> {
 public:
  // A fresh state: the colour #2196f3, offset 0, every flag clear.
  TextCursor();
  explicit TextCursor(std::shared_ptr<TextCursorState> state) : state_(std::move(state)) {}

  std::size_t utf8_ix() const { return state_->utf8_ix; }
  // Also lets the next layout take the caret's x as the preferred x and scroll it into view.
  void set_utf8_ix(std::size_t utf8_ix);
  dore::Pixels preferred_position_x() const { return state_->preferred_position_x; }
  void keep_preferred_position_x() { state_->keeps_preferred_position_x = true; }
  std::uint8_t bias() const { return state_->bias; }
  void set_bias(std::uint8_t bias) { state_->bias = bias; }
  // Offset, preferred x and bias back to 0; both flags cleared.
  void reset();

  // Solid now; the blink starts over after the pause. `owner` is notified of every visible change.
  void pause_blinking(dore::EntityId owner, dore::App& app);
  // One blink step, acting only when `epoch` is the current one.
  void blink(dore::EntityId owner, std::uint64_t epoch, dore::App& app);

  TextCursorState& state() const { return *state_; }
  const std::shared_ptr<TextCursorState>& shared() const { return state_; }

  // ---- Element ----
  static constexpr const char* kElementId = "text::text_cursor::text_cursor::TextCursor";
  // The caret, when visible, focused and enabled.
  void paint_state(dore::Window& window) const;

 private:
  void schedule(dore::EntityId owner, std::uint64_t epoch, std::chrono::milliseconds delay, bool ends_pause,
                dore::App& app);

  std::shared_ptr<TextCursorState> state_;
};

}  // namespace text
