/*
 * Checks the edge lookup with a table of positions around one 800 by 600 window, then the cursor
 * for each of the eight edges.
 */
#include "dore/window_border/resize_edge.h"

#include <gtest/gtest.h>

namespace dore {
namespace {

// The far limits are tried on both sides: (800, 600) is inside, while 801 or 601 is already
// beyond. The case (900, 600) gives Right and not BottomRight because a height of exactly 600
// still counts as inside.
TEST(ResizeEdge, HitAreasLieJustOutsideEachEdgeAndCorner) {
  struct Case {
    float x, y;
    std::optional<WindowEdge> edge;
  };
  const Size<Pixels> window{Pixels{800}, Pixels{600}};
  for (const Case& c : {
           Case{-1, 5, WindowEdge::Left},
           Case{801, -1, WindowEdge::TopRight},
           Case{400, 601, WindowEdge::Bottom},
           Case{400, 300, std::nullopt},
           Case{800, 600, std::nullopt},  // the far edges are inside
           Case{0, 0, std::nullopt},
           Case{-0.0f, 10, WindowEdge::Left},  // -0 is negative
           Case{10, -0.0f, WindowEdge::Top},
           Case{-3, -3, WindowEdge::TopLeft},
           Case{-3, 700, WindowEdge::BottomLeft},
           Case{900, 700, WindowEdge::BottomRight},
           Case{900, 600, WindowEdge::Right},
       }) {
    // All cases share this one line, so the coordinates are printed to show which of them failed.
    EXPECT_EQ(resize_edge({Pixels{c.x}, Pixels{c.y}}, window), c.edge) << c.x << ", " << c.y;
  }
}

// Opposite edges and opposite corners must agree, since they resize along the same axis.
TEST(ResizeEdge, CursorsFollowTheEdgeAxis) {
  EXPECT_EQ(resize_cursor(WindowEdge::Left), CursorStyle::ResizeLeftRight);
  EXPECT_EQ(resize_cursor(WindowEdge::Right), CursorStyle::ResizeLeftRight);
  EXPECT_EQ(resize_cursor(WindowEdge::Top), CursorStyle::ResizeUpDown);
  EXPECT_EQ(resize_cursor(WindowEdge::Bottom), CursorStyle::ResizeUpDown);
  EXPECT_EQ(resize_cursor(WindowEdge::TopRight), CursorStyle::ResizeUpRightDownLeft);
  EXPECT_EQ(resize_cursor(WindowEdge::BottomLeft), CursorStyle::ResizeUpRightDownLeft);
  EXPECT_EQ(resize_cursor(WindowEdge::TopLeft), CursorStyle::ResizeUpLeftDownRight);
  EXPECT_EQ(resize_cursor(WindowEdge::BottomRight), CursorStyle::ResizeUpLeftDownRight);
}

}  // namespace
}  // namespace dore
