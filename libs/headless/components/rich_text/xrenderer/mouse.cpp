/*
 * Drives selection and link following from mouse events, with the state between events kept on the
 * renderer. A press either records `pressed_link` or starts a selection and marks it as selecting.
 * Moves extend that selection and leave an offset in `autoscroll_utf8_ix`, which `autoscroll`
 * later takes. A release ends the drag in the capture phase and compares links in the bubble
 * phase.
 */
#include "headless/components/rich_text/xrenderer/mouse.h"

#include "dore/window/window.h"
#include "headless/components/rich_text/xrenderer/selection_units.h"
#include "xlog/log/log.h"

namespace headless::rich_text {
namespace {

constexpr std::string_view kTarget = "headless::components::rich_text::rich_text::xrenderer::mouse";

// An end of the selection at a rich-text offset, with its caret (or the origin when none).
text::TextSelectionIx selection_ix(const RichTextLayout& layout, std::size_t r) {
  std::optional<dore::CaretPosition> caret = position_for_rich_text_utf8_ix(layout, r);
  // Without a caret position the offset is still kept, so the selected range stays right even
  // though its geometry is zero.
  if (!caret) return {r, {}, {}};
  return {r, {caret->x, caret->y}, caret->height};
}

}  // namespace

void on_mouse_down(RichTextRenderer& r, const dore::MouseDownEvent& event, dore::ListenerPhase phase,
                   const dore::Hitbox& hitbox, const RichTextLayout& layout, dore::Window& window,
                   dore::Context<RichTextRenderer>& cx) {
  if (event.button != dore::MouseButton::left()) return;
  bool hovered = hitbox.is_hovered(window);
  XLOG_DEBUG(kTarget, "on_mouse_down, hitbox.is_hovered={}", hovered);
  if (phase == dore::ListenerPhase::Capture) {
    if (hovered) {
      window.input_state().default_prevented = true;
    } else {
      // A press anywhere else, another rich text included.
      r.text_selection().clear();
      r.pressed_link.reset();
    }
    cx.notify();
    return;
  }
  if (!hovered) return;
  if (const SpanLink* link = span_link_for_position(layout, event.position)) {
    // The link is copied because the release is checked against the layout passed at that time,
    // which may belong to a later frame. This branch leaves the selecting flag alone, so a drag
    // begun on a link selects nothing.
    r.pressed_link = *link;
  } else {
    // A press beside the links forgets the last one, so that a drag released over it is no click.
    r.pressed_link.reset();
    // Returns before the focus is taken, so pressing plain text that is not selectable does not
    // focus it, while pressing one of its links does.
    if (!r.is_selectable()) return;
    std::size_t at = rich_text_utf8_ix_for_position(layout, event.position);
    XLOG_DEBUG(kTarget, "mouse_down_event.position={}, mouse_down_event.click_count={}, utf8_ix={}", event.position,
               event.click_count, at);
    // The default is a caret at the pressed offset; it also serves click counts above three.
    RichTextSelectionRange range{at, at};
    std::string_view source = r.text().view();
    if (event.click_count == 2) {
      range = word_rich_text_utf8_range(layout, source, at);
    } else if (event.click_count == 3) {
      std::optional<RichTextSelectionRange> cell = table_cell_range_from_rich_text_utf8_ix(layout, at);
      range = cell ? *cell : line_rich_text_utf8_range(layout, source, at);
    }
    XLOG_DEBUG(kTarget, "utf8_range={}..{}", range.start, range.end);
    text::TextSelection& selection = r.text_selection();
    selection.state().range = text::TextSelectionRange{selection_ix(layout, range.start), selection_ix(layout, range.end)};
    // Drops the direction left by an earlier backward drag; the new range runs from start to end.
    selection.set_reversed(false);
    selection.set_selecting(true);
  }
  window.focus(r.focus_handle().id());
  window.input_state().default_prevented = true;
  cx.notify();
}

void on_mouse_move(RichTextRenderer& r, const dore::MouseMoveEvent& event, dore::ListenerPhase phase,
                   bool link_hovered_at_paint, const dore::Hitbox& hitbox, const RichTextLayout& layout,
                   dore::Window& window, dore::Context<RichTextRenderer>& cx) {
  if (phase != dore::ListenerPhase::Bubble) return;
  text::TextSelection& selection = r.text_selection();
  XLOG_DEBUG(kTarget, "on_mouse_move, is_link_hovered={}, is_pending={}", link_hovered_at_paint,
             selection.is_selecting());
  // The hitbox is not consulted during a drag, so the selection keeps following the pointer after
  // it leaves the text.
  if (selection.is_selecting()) {
    if (!r.is_selectable()) return;
    std::size_t at = rich_text_utf8_ix_for_position(layout, event.position);
    text::TextSelectionIx head = selection_ix(layout, at);
    XLOG_DEBUG(kTarget, "utf8_ix={}, text_selection_ix={}", at, head.position);
    selection.extend_to(head);
    r.autoscroll_utf8_ix = at;
    cx.notify();
    return;
  }
  bool link_hovered = hitbox.is_hovered(window) && span_link_for_position(layout, event.position) != nullptr;
  // The comparison is with the value from paint, not from the previous move, so moving within one
  // link causes no notification once a frame has painted the hovered state.
  if (link_hovered != link_hovered_at_paint) cx.notify();
}

void on_mouse_up(RichTextRenderer& r, const dore::MouseUpEvent& event, dore::ListenerPhase phase,
                 const LinkHandler* link_handler, const RichTextLayout& layout, dore::Window& window,
                 dore::Context<RichTextRenderer>& cx) {
  if (event.button != dore::MouseButton::left()) return;
  if (phase == dore::ListenerPhase::Capture) {
    // No hitbox test here either: a release outside the text must still end the drag, or later
    // moves would go on extending the selection.
    if (r.text_selection().is_selecting() && r.is_selectable()) {
      r.text_selection().set_selecting(false);
      cx.notify();
    }
    return;
  }
  if (!r.pressed_link) return;
  // A local copy keeps the url valid while the handler runs, even if the handler causes
  // `pressed_link` to change.
  SpanLink pressed = *r.pressed_link;
  const SpanLink* released = span_link_for_position(layout, event.position);
  // The url alone would not do: two links to the same address are told apart by their source
  // ranges, and pressing one and releasing over the other follows neither.
  if (!released || released->url != pressed.url || released->utf8_range != pressed.utf8_range) return;
  XLOG_DEBUG(kTarget, "span_link={}", pressed);
  // Both a null pointer and an empty function fall through to the system.
  if (link_handler && *link_handler) {
    (*link_handler)(pressed.url, window, cx.app());
  } else {
    cx.app().platform().open_url(pressed.url.view());
  }
}

void autoscroll(RichTextRenderer& r, const RichTextLayout& layout, dore::Window& window) {
  // Taking the offset clears it even when no caret is found below, so each request is used at most
  // once and a later frame does not scroll again.
  std::optional<std::size_t> at = std::exchange(r.autoscroll_utf8_ix, std::nullopt);
  if (!at) return;
  std::optional<dore::CaretPosition> caret = position_for_rich_text_utf8_ix(layout, *at);
  if (!caret) return;
  Pixels x = caret->x;
  Pixels y = caret->y;
  Pixels h = caret->height;
  dore::Bounds<Pixels> bounds =
      dore::Bounds<Pixels>::from_corners({x - dore::px(1), y - h * 3.0f}, {x + dore::px(1), y + h * 3.0f});
  XLOG_DEBUG("headless::components::rich_text::rich_text::xrenderer::autoscroll", "autoscroll_utf8_ix={}, bounds={}",
             *at, bounds);
  window.request_autoscroll(bounds);
}

}  // namespace headless::rich_text
