// The tooltip overlay: one step of the frame cycle, run after the deferred prepaint pass when
// neither a prompt nor a drag is shown. It places at most one of the frame's tooltip requests
// near the pointer position recorded when that tooltip became visible and records it as the
// window's placed tooltip; the element it returns is painted last.
#pragma once

#include <optional>

#include "dore/element/any_element.h"
#include "dore/geometry/geometry.h"

namespace dore {

class App;
class Window;

// Where a tooltip of `size` goes for the pointer position `at`: 1 pixel right of and below it,
// else on the other side when it would leave the viewport, else at 0.
Point<Pixels> tooltip_origin(Point<Pixels> at, Size<Pixels> size, Size<Pixels> viewport);

// Tries the next frame's requests from the last registered to the first: each is laid out at its
// min-content size and placed, and the first whose check keeps it is prepainted and recorded.
std::optional<AnyElement> prepaint_tooltip_overlay(Window& window, App& app);

}  // namespace dore
