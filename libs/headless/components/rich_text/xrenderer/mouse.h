// The rich text under the mouse. The rich-text element registers these three listeners for every
// frame with that frame's layout; the window calls each for every mouse event, in the capture
// phase and then in the bubble phase, wherever the pointer is.
//
// - Press (primary button): on a link, records the link; elsewhere on a selectable text, starts a
//   selection: a caret for one click, the word for two, the table cell (or the source line) for
//   three. The text takes the focus. A press anywhere else clears the selection and the link.
// - Move: extends a selection being dragged and asks for the dragged end to be scrolled into view;
//   otherwise notifies only when whether a link lies under the pointer changed.
// - Release: ends a drag; released over the link it was pressed on, the link is followed: the
//   component's link handler gets its url, or the system opens it.
#pragma once

#include <functional>

#include "dore/app/app.h"
#include "dore/hitbox/hitbox.h"
#include "dore/input/events.h"
#include "dore/input/mouse_listener.h"
#include "headless/components/rich_text/xelement/rich_text_layout.h"
#include "headless/components/rich_text/xrenderer/rich_text_renderer.h"

namespace headless::rich_text {

using LinkHandler = std::function<void(const SharedString& url, dore::Window& window, dore::App& app)>;

void on_mouse_down(RichTextRenderer& renderer, const dore::MouseDownEvent& event, dore::ListenerPhase phase,
                   const dore::Hitbox& hitbox, const RichTextLayout& layout, dore::Window& window,
                   dore::Context<RichTextRenderer>& cx);
void on_mouse_move(RichTextRenderer& renderer, const dore::MouseMoveEvent& event, dore::ListenerPhase phase,
                   bool link_hovered_at_paint, const dore::Hitbox& hitbox, const RichTextLayout& layout,
                   dore::Window& window, dore::Context<RichTextRenderer>& cx);
void on_mouse_up(RichTextRenderer& renderer, const dore::MouseUpEvent& event, dore::ListenerPhase phase,
                 const LinkHandler* link_handler, const RichTextLayout& layout, dore::Window& window,
                 dore::Context<RichTextRenderer>& cx);

// Scrolls the pending autoscroll offset into view: a strip two pixels wide around its caret, from
// three caret heights above to three below it. Called in prepaint.
void autoscroll(RichTextRenderer& renderer, const RichTextLayout& layout, dore::Window& window);

}  // namespace headless::rich_text
