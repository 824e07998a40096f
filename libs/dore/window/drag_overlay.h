// The drag overlay: while a drag is active, its view is drawn under the pointer above the
// window's content. One step of the frame cycle, run after the deferred prepaint pass when no
// prompt is shown; the element it returns is painted last.
#pragma once

#include <optional>

#include "dore/element/any_element.h"

namespace dore {

class App;
class Window;

// Lays out and prepaints the active drag's view at its min-content size, placed at the pointer
// minus the drag's cursor offset. Nothing without an active drag.
std::optional<AnyElement> prepaint_drag_overlay(Window& window, App& app);

}  // namespace dore
