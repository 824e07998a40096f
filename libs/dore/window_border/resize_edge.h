// Resize edges of a window that draws its own decorations: which edge a pointer position lies
// beyond, and the cursor that shows it. Positions are logical pixels relative to the window's
// content; a position exactly on the far edges counts as inside.
#pragma once

#include <cstdint>
#include <optional>

#include "dore/geometry/geometry.h"
#include "dore/style/style_types.h"

namespace dore {

enum class WindowEdge : std::uint8_t { Top, TopRight, Right, BottomRight, Bottom, BottomLeft, Left, TopLeft };

// None inside the window. A coordinate counts as negative when its sign bit is set (-0 too).
std::optional<WindowEdge> resize_edge(Point<Pixels> pointer, Size<Pixels> window);

CursorStyle resize_cursor(WindowEdge edge);

}  // namespace dore
