/*
 * Sorts a pointer position into one of nine zones, first by height and then by side; the middle
 * zone is the window itself and has no edge. Each edge then maps to a cursor that opposite edges
 * share.
 */
#include "dore/window_border/resize_edge.h"

#include <cmath>

namespace dore {

std::optional<WindowEdge> resize_edge(Point<Pixels> pointer, Size<Pixels> window) {
  bool left = std::signbit(pointer.x.value);
  bool right = pointer.x > window.width;
  if (std::signbit(pointer.y.value)) {
    if (left) return WindowEdge::TopLeft;
    if (right) return WindowEdge::TopRight;
    return WindowEdge::Top;
  }
  if (pointer.y <= window.height) {
    if (left) return WindowEdge::Left;
    if (right) return WindowEdge::Right;
    return std::nullopt;
  }
  if (left) return WindowEdge::BottomLeft;
  if (right) return WindowEdge::BottomRight;
  return WindowEdge::Bottom;
}

CursorStyle resize_cursor(WindowEdge edge) {
  switch (edge) {
    case WindowEdge::Top:
    case WindowEdge::Bottom: return CursorStyle::ResizeUpDown;
    case WindowEdge::TopRight:
    case WindowEdge::BottomLeft: return CursorStyle::ResizeUpRightDownLeft;
    case WindowEdge::Right:
    case WindowEdge::Left: return CursorStyle::ResizeLeftRight;
    case WindowEdge::BottomRight:
    case WindowEdge::TopLeft: break;
  }
  // Reached through the break of the last two cases, which also gives the function a return value
  // on every path.
  return CursorStyle::ResizeUpLeftDownRight;
}

}  // namespace dore
