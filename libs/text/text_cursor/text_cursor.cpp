/*
 * Drives the caret's blink as a chain of single timer steps and paints the caret from the shared
 * state. Pausing starts a chain, and each step that finds itself current toggles the caret and
 * schedules the next. The state owns the pending task while the task refers back to the state
 * weakly, so neither keeps the other alive. Painting only reads the state and applies its own
 * focus and enabled checks.
 */
#include "text/text_cursor/text_cursor.h"

#include "dore/scene/paint.h"
#include "dore/window/window.h"
#include "xlog/log/log.h"

namespace text {
namespace {

constexpr std::string_view kLikeTarget = "text::text_cursor::text_cursor_like";
constexpr std::string_view kElementTarget = "text::text_cursor::xelement";

// One pending step: after `timer`, end the pause when asked, then run `blink` with `epoch`.
scheduler::Task<void> blink_step(std::weak_ptr<TextCursorState> weak_state, dore::WeakApp weak_app,
                                 dore::EntityId owner, std::uint64_t epoch, bool ends_pause,
                                 scheduler::Task<void> timer) {
  // Only weak references are held across the wait. The state is locked afterwards and stays alive
  // until blink() has returned.
  co_await std::move(timer);
  std::shared_ptr<TextCursorState> state = weak_state.lock();
  if (!state) co_return;
  // This must come before blink(), which returns without toggling or scheduling while the caret is
  // solid.
  if (ends_pause) state->is_solid = false;
  auto updated = weak_app.update([&](dore::App& app) { TextCursor(state).blink(owner, epoch, app); });
  if (!updated) XLOG_ERROR(kLikeTarget, "{}", updated.error().message());
}

}  // namespace

TextCursor::TextCursor() : state_(std::make_shared<TextCursorState>()) {
  state_->color = dore::rgba_to_hsla(dore::Rgba{0x21 / 255.0f, 0x96 / 255.0f, 0xF3 / 255.0f, 1.0f});
}

// Bias and the stored preferred x stay as they are, and the blink is not restarted;
// pause_blinking() does that separately.
void TextCursor::set_utf8_ix(std::size_t utf8_ix) {
  state_->utf8_ix = utf8_ix;
  state_->keeps_preferred_position_x = false;
  state_->is_parent_scroll_offset_updated = false;
}

void TextCursor::reset() {
  state_->utf8_ix = 0;
  state_->preferred_position_x = dore::Pixels{};
  state_->bias = 0;
  state_->keeps_preferred_position_x = false;
  state_->is_parent_scroll_offset_updated = false;
}

void TextCursor::pause_blinking(dore::EntityId owner, dore::App& app) {
  state_->is_visible = true;
  state_->is_solid = true;
  app.notify(owner);
  // Raising the epoch before scheduling makes a step that carries an older number return at the
  // check in blink().
  std::uint64_t epoch = ++state_->state_epoch;
  schedule(owner, epoch, kBlinkPause, true, app);
}

void TextCursor::blink(dore::EntityId owner, std::uint64_t epoch, dore::App& app) {
  TextCursorState& s = *state_;
  XLOG_DEBUG(kLikeTarget, "state_epoch={}, is_solid={}, is_parent_focused={}, is_parent_disabled={}", s.state_epoch,
             s.is_solid, s.is_parent_focused, s.is_parent_disabled);
  if (epoch != s.state_epoch) return;
  bool stop = !s.is_parent_focused || s.is_parent_disabled;
  // Returning without scheduling ends the chain, so regaining focus doesn't resume the blink by
  // itself; a new pause_blinking() does. A solid caret with a focused, enabled owner is left
  // visible.
  if (s.is_solid || stop) {
    s.is_visible = !stop;
    return;
  }
  s.is_visible = !s.is_visible;
  app.notify(owner);
  // The new step carries the raised epoch, so a second call with the old one can't start a
  // parallel chain.
  std::uint64_t next = ++s.state_epoch;
  schedule(owner, next, kBlinkInterval, false, app);
}

// Passing state_ converts it to the weak pointer that blink_step() takes. A shared pointer there
// would form a cycle, since the task is stored in the state itself.
void TextCursor::schedule(dore::EntityId owner, std::uint64_t epoch, std::chrono::milliseconds delay, bool ends_pause,
                          dore::App& app) {
  // The previous step is dropped here, which cancels it.
  state_->blink_task = app.foreground_executor().spawn(
      blink_step(state_, app.weak(), owner, epoch, ends_pause, app.background_executor().timer(delay)));
}

void TextCursor::paint_state(dore::Window& window) const {
  const TextCursorState& s = *state_;
  XLOG_DEBUG(kElementTarget, "is_visible={}, is_parent_disabled={}, is_parent_focused={}", s.is_visible,
             s.is_parent_disabled, s.is_parent_focused);
  if (!s.is_visible || s.is_parent_disabled || !s.is_parent_focused) return;
  XLOG_DEBUG(kElementTarget, "parent_position={}, position_height=({}, {}), text_align={}", s.parent_position,
             s.position, s.height, s.text_align);
  dore::Pixels x = s.parent_position.x + s.position.x;
  // The bar is moved left by its own width so that it ends at the caret's x: for x = 40 it covers
  // 38 to 40.
  if (s.text_align == dore::TextAlign::Right) x -= dore::px(2);
  dore::Bounds<dore::Pixels> bounds{{x, s.parent_position.y + s.position.y}, {dore::px(2), s.height}};
  window.paint_quad(dore::paint_quad_at(bounds, s.color));
}

}  // namespace text
