/*
 * Turns presses, drags and releases of the left button into caret and selection changes on the
 * renderer. A press converts the window position to a text position, hit-tests it and picks caret,
 * word or line by the click count. Only a press that places or extends the caret sets the
 * selecting flag; the window-wide move listener extends the selection while that flag is set, and
 * a release over the input clears it. The listeners hold the renderer weakly and do nothing once
 * it is gone.
 */
#include "headless/text_input/xaction/text_input_mouse_actions.h"

#include "dore/window/window.h"
#include "headless/text_input/xhelper/text_boundaries.h"
#include "vara/text/text.h"
#include "xlog/log/log.h"

namespace headless::text_input {
namespace {

constexpr std::string_view kTarget = "headless::components::text_input::xaction::text_input_mouse_actions";
constexpr std::string_view kSelectionTarget = "headless::components::text_input::xrenderer::text_selection";

// The point relative to the text as it was last painted.
dore::Point<dore::Pixels> text_point(const TextInputRenderer& r, dore::Point<dore::Pixels> window_point) {
  // Both the painted origin and the scroll offset are taken off: a window x of 130 with the origin
  // at 20 and an offset of -50 gives 160 in the text.
  dore::Point<dore::Pixels> scroll = r.scroll_handle.offset();
  return {window_point.x - r.frame.text_origin.x - scroll.x, window_point.y - r.frame.text_origin.y - scroll.y};
}

void on_mouse_down(TextInputRenderer& r, const dore::MouseDownEvent& event, dore::App& app) {
  XLOG_DEBUG(kTarget, "on_mouse_down");
  // The glyphs on screen are the placeholder's, so a hit test would not give an offset into the
  // real text. Returning here also leaves the selecting flag unset, so no drag starts.
  if (r.is_placeholder_shown()) {
    r.move_cursor_to(0, app);
    app.notify(r.entity_id());
    return;
  }
  dore::Point<dore::Pixels> point = text_point(r, event.position);
  auto [offset, bias] = r.hit_test(point);
  XLOG_DEBUG(kTarget, "position={}, utf8_ix={}, bias={}", point, offset, bias);
  // Counts other than 2 and 3 fall through to the single press. The word and line branches don't
  // set the selecting flag, so moving the mouse afterwards leaves their selection alone.
  if (event.click_count == 3) {
    XLOG_DEBUG(kSelectionTarget, "select_line");
    if (auto line = r.line_range(offset)) {
      XLOG_DEBUG(kSelectionTarget, "line_start={}, line_end={}", line->start, line->end);
      // The caret sits at the range's end and the selection is marked as not reversed; the two
      // must agree, because extending moves the caret's end.
      r.cursor().set_utf8_ix(line->end);
      r.selection().set_range(line->start, line->end);
      r.selection().set_reversed(false);
    }
  } else if (event.click_count == 2) {
    XLOG_DEBUG(kSelectionTarget, "select_word");
    vara::OffsetRange word = word_range_at(r.rope(), offset);
    XLOG_DEBUG(kSelectionTarget, "range_ix={}..{}", word.start, word.end);
    r.cursor().set_utf8_ix(word.end);
    r.selection().set_range(word.start, word.end);
    r.selection().set_reversed(false);
  } else {
    if (event.modifiers.shift) {
      r.select_to(offset);
    } else {
      r.move_cursor_to(offset, app);
      // At a soft wrap one offset has two places. With "aaaa bbbb cccc" wrapped after 10 bytes,
      // offset 10 is the end of the upper row with bias 0 and the start of the lower row with bias
      // 1.
      r.cursor().set_bias(bias);
    }
    r.selection().set_selecting(true);
  }
  r.cursor().pause_blinking(r.entity_id(), app);
  app.notify(r.entity_id());
}

}  // namespace

// Decides by the characters on both sides of the offset. In "ab  cd", offset 2 touches a word on
// its left only and gives 0..2, while offset 3 lies between spaces and gives 2..4.
vara::OffsetRange word_range_at(const rope::Rope& text, std::size_t offset) {
  auto is_word = [](std::optional<rope::RopeChar> c) { return c && vara::is_word_char(c->value); };
  std::optional<rope::RopeChar> before;
  // Only the nearest character is wanted; at the start of the text there is none and `before`
  // stays empty.
  for (rope::RopeChar c : text.reversed_chars_at(offset)) {
    before = c;
    break;
  }
  std::optional<rope::RopeChar> after;
  for (rope::RopeChar c : text.chars_at(offset)) {
    after = c;
    break;
  }
  // Handled first, so an empty text ends here as well, with no character on either side.
  if (offset == 0) return {0, is_word(after) ? next_word_end(text, 0) : non_word_run_end(text, 0)};
  if (offset >= text.len()) {
    std::size_t end = text.len();
    return {is_word(before) ? prev_word_start(text, end) : non_word_run_start(text, end), end};
  }
  if (is_word(before) && is_word(after)) return {prev_word_start(text, offset), next_word_end(text, offset)};
  if (is_word(before)) return {prev_word_start(text, offset), offset};
  if (is_word(after)) return {offset, next_word_end(text, offset)};
  return {non_word_run_start(text, offset), non_word_run_end(text, offset)};
}

namespace {

// A listener for the left button's event E over the input, on its leased renderer.
template <typename E, typename F>
dore::Div on_left_button(dore::Div div, const dore::WeakEntity<TextInputRenderer>& renderer, F body) {
  return std::move(div).on_mouse<E>([renderer, body = std::move(body)](const E& event, dore::ListenerPhase phase,
                                                                       const dore::Hitbox& hitbox, dore::Window& window,
                                                                       dore::App& app) {
    // Acting in a single phase keeps one event from being handled twice.
    if (phase != dore::ListenerPhase::Bubble || event.button != dore::MouseButton::left()) return;
    if (!hitbox.is_hovered(window)) return;
    auto entity = renderer.upgrade();
    if (!entity) return;
    app.update(*entity, [&](TextInputRenderer& r, dore::Context<TextInputRenderer>&) { body(r, event, app); });
  });
}

}  // namespace

dore::Div install_mouse_actions(dore::Div div, const dore::WeakEntity<TextInputRenderer>& renderer) {
  div = on_left_button<dore::MouseDownEvent>(std::move(div), renderer, on_mouse_down);
  return on_left_button<dore::MouseUpEvent>(std::move(div), renderer,
                                            [](TextInputRenderer& r, const dore::MouseUpEvent&, dore::App&) {
                                              XLOG_DEBUG(kTarget, "on_mouse_up");
                                              if (!r.is_placeholder_shown()) r.selection().set_selecting(false);
                                            });
}

// Has no hitbox test, unlike the press and release listeners, so a drag goes on extending when the
// pointer leaves the input.
void install_drag_handler(dore::Window& window, dore::WeakEntity<TextInputRenderer> renderer) {
  window.on_mouse_event([renderer = std::move(renderer)](const dore::InputEventRef& event, dore::ListenerPhase phase,
                                                         dore::Window& window, dore::App& app) {
    const dore::MouseMoveEvent* move = event.get<dore::MouseMoveEvent>();
    if (!move || phase != dore::ListenerPhase::Bubble) return;
    if (move->pressed_button != dore::MouseButton::left()) return;
    auto entity = renderer.upgrade();
    if (!entity) return;
    XLOG_DEBUG("headless::components::text_input::xaction::text_input_mouse_actions", "on_drag_move");
    app.update(*entity, [&](TextInputRenderer& r, dore::Context<TextInputRenderer>&) {
      bool focused = r.focus_handle() && window.focused() == r.focus_handle()->id();
      // Every input installs such a listener on the window, so the focus and the selecting flag
      // pick out the one being dragged in.
      if (r.is_placeholder_shown() || !focused || !r.selection().is_selecting()) return;
      auto [offset, bias] = r.hit_test(text_point(r, move->position));
      XLOG_DEBUG("headless::components::text_input::xaction::text_input_mouse_actions", "utf8_ix={}", offset);
      // The anchor stays where the press put it: pressed at 1, a drag to 5 selects 1 to 5, and a
      // drag back to 0 selects from 1 down to 0.
      r.select_to(offset);
      app.notify(r.entity_id());
    });
  });
}

}  // namespace headless::text_input
