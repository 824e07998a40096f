// The tooltip overlay: one step of the frame cycle, run after the deferred prepaint pass when
// neither a prompt nor a drag is shown. It places at most one of the frame's tooltip requests
// near the pointer position recorded when that tooltip became visible and records it as the
// window's placed tooltip; the element it returns is painted last.
#pragma once

#include <optional>

#include <span>

#include "dore/element/any_element.h"
#include "dore/hitbox/hitbox.h"
#include "dore/tooltip/tooltip.h"
#include "dore/geometry/geometry.h"

namespace dore {

class App;
class Window;

// Where a tooltip of `size` goes for the pointer position `at`: 1 pixel right of and below it,
// else on the other side when it would leave the viewport, else at 0.
Point<Pixels> tooltip_origin(Point<Pixels> at, Size<Pixels> size, Size<Pixels> viewport);

// Whether something drawn above the request's element, an open popup's backdrop or panel, holds
// the pointer: a hitbox inserted after the element's own that blocks the mouse and is not a part
// of the element. Its tooltip then stays hidden, as it would draw over the popup.
bool tooltip_under_popup(const TooltipRequest& request, std::span<const Hitbox> hitboxes, Point<Pixels> pointer);

// Tries the next frame's requests from the last registered to the first: each not under a popup
// is laid out at its min-content size and placed, and the first whose check keeps it is
// prepainted and recorded.
std::optional<AnyElement> prepaint_tooltip_overlay(Window& window, App& app);

}  // namespace dore
