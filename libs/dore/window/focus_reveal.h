// Focus reveal: when Tab or Shift-Tab moves the focus, the element that takes it asks, at its next
// prepaint, to be scrolled into view (Window::request_autoscroll), so that the scrolling elements
// around it bring it into sight. A focus given by a click or by code scrolls nothing. Kept beside
// the windows, as the element-bounds sinks are. Main thread only.
#pragma once

#include "dore/focus/focus_map.h"
#include "dore/geometry/geometry.h"

namespace dore {

class Window;

// `focus` was reached by the keyboard in `window`: its element is to be revealed.
void reveal_focus(const Window& window, FocusId focus);
// Whether `focus` waits to be revealed in `window`; a yes ends the wait.
bool take_focus_reveal(const Window& window, FocusId focus);
// A scrolling element passes a request on to the scrolling elements around it (as
// Window::request_autoscroll); what none of them took is dropped before the next frame.
void pass_on_autoscroll(Window& window, Bounds<Pixels> bounds);
void drop_passed_autoscroll(Window& window);
// Drops what waits for `window` (when it goes).
void forget_focus_reveal(const Window& window);

}  // namespace dore
