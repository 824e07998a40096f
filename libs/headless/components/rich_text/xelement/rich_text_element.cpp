/*
 * Connects a rich text's renderer to one frame's layout. In prepaint the stored selection is
 * brought up to date with where the text now lies, and in paint the window gets listeners that
 * pass mouse events to the renderer together with that same layout. Hit tests made by the
 * listeners therefore match what was last drawn.
 */
#include "headless/components/rich_text/xelement/rich_text_element.h"

#include "dore/window/window.h"

namespace headless::rich_text {

// The order matters: the highlight is computed from the caret positions that the loop has just
// written, and the autoscroll runs once both belong to this frame.
void prepaint_selection(RichTextRenderer& renderer, const RichTextLayout& layout, dore::Window& window) {
  text::TextSelection& selection = renderer.text_selection();
  std::optional<text::TextSelectionRange>& range = selection.state().range;
  if (range) {
    // range refers into the selection's own state, so writing through these pointers updates the
    // stored carets. Their utf8_ix is used as a rich-text offset here, not as a source offset.
    for (text::TextSelectionIx* end : {&range->start, &range->end}) {
      if (std::optional<dore::CaretPosition> caret = position_for_rich_text_utf8_ix(layout, end->utf8_ix)) {
        end->position = {caret->x, caret->y};
        end->height = caret->height;
      }
    }
    selection.set_lines(selection_segments(layout, std::pair{range->start.utf8_ix, range->end.utf8_ix},
                                           range->start.position, range->end.position, range->end.height));
  } else {
    // Without a range the rows of an earlier frame's highlight are cleared.
    selection.set_lines({});
  }
  autoscroll(renderer, layout, window);
}

void paint_mouse_callbacks(const dore::Entity<RichTextRenderer>& renderer, const RichTextLayout& layout,
                           const dore::Hitbox& hitbox, LinkHandler link_handler, dore::Window& window, dore::App& app) {
  const RichTextRenderer& r = app.read(renderer);
  // The cheap tests come first, so the layout is searched only when the pointer is over the text
  // and no selection is being dragged; during a drag the pointing hand is not set.
  bool link_hovered = hitbox.is_hovered(window) && !r.text_selection().is_selecting() &&
                      span_link_for_position(layout, window.mouse_position()) != nullptr;
  XLOG_DEBUG("headless::components::rich_text::rich_text::xelement::paint_mouse_callbacks", "is_link_hovered={}",
             link_hovered);
  if (link_hovered) window.set_cursor_style(dore::CursorStyle::PointingHand, hitbox.id);

  // Each listener holds its own copies of the renderer handle and the layout, since it runs after
  // this function has returned, and ignores events of other kinds.
  window.on_mouse_event([renderer, layout, hitbox](const dore::InputEventRef& event, dore::ListenerPhase phase,
                                                   dore::Window& window, dore::App& app) {
    const auto* down = event.get<dore::MouseDownEvent>();
    if (!down) return;
    app.update(renderer, [&](RichTextRenderer& r, dore::Context<RichTextRenderer>& cx) {
      on_mouse_down(r, *down, phase, hitbox, layout, window, cx);
    });
  });
  // link_hovered is the value this frame was painted with, not the state at the time of the move.
  window.on_mouse_event([renderer, layout, hitbox, link_hovered](const dore::InputEventRef& event,
                                                                 dore::ListenerPhase phase, dore::Window& window,
                                                                 dore::App& app) {
    const auto* move = event.get<dore::MouseMoveEvent>();
    if (!move) return;
    app.update(renderer, [&](RichTextRenderer& r, dore::Context<RichTextRenderer>& cx) {
      on_mouse_move(r, *move, phase, link_hovered, hitbox, layout, window, cx);
    });
  });
  // An empty handler is passed on as a null pointer, so on_mouse_up can tell that the owner gave
  // none.
  window.on_mouse_event([renderer, layout, handler = std::move(link_handler)](
                            const dore::InputEventRef& event, dore::ListenerPhase phase, dore::Window& window,
                            dore::App& app) {
    const auto* up = event.get<dore::MouseUpEvent>();
    if (!up) return;
    app.update(renderer, [&](RichTextRenderer& r, dore::Context<RichTextRenderer>& cx) {
      on_mouse_up(r, *up, phase, handler ? &handler : nullptr, layout, window, cx);
    });
  });
}

}  // namespace headless::rich_text
