/*
 * Checks placement at two levels. The table test calls place_layer directly with a fixed viewport,
 * covering corners, flips, snapping, margins and coordinate modes. The LayerWindow tests draw a
 * real layer holding a probe and read back where the probe landed, which adds the rounding that
 * place_layer leaves out. The last test covers popover_gap, the distance between a popover and its
 * anchor, under two rem sizes.
 */
#include "headless/components/popover/anchored_layer.h"

#include <gtest/gtest.h>

#include "dore/div/div.h"
#include "dore/test_support/probe_element.h"
#include "headless/components/popover/popover_gap.h"

namespace headless::popover {
namespace {

using dore::Bounds;
using dore::Pixels;
using dore::px;

// One row of the placement table. An empty origin means (0, 0) and an empty client_inset means no
// inset; the viewport is common to all rows.
struct PlacementCase {
  const char* name;
  LayerPlacement placement;
  dore::Point<Pixels> origin;
  dore::Size<Pixels> size;
  std::optional<Pixels> client_inset;
  Bounds<Pixels> expected;
};

// Offset and coordinates keep their defaults, so rows that need them build a placement first and
// then change it.
LayerPlacement at(float x, float y, Corner corner, LayerFit fit) {
  LayerPlacement placement;
  placement.position = dore::Point<Pixels>{px(x), px(y)};
  placement.corner = corner;
  placement.fit = fit;
  return placement;
}

Bounds<Pixels> rect(float x, float y, float w, float h) { return {{px(x), px(y)}, {px(w), px(h)}}; }

TEST(AnchoredLayer, PlacesTheCornerAtThePointAndKeepsThePanelInTheWindow) {
  const dore::Size<Pixels> viewport{px(400), px(300)};
  // The anchor becomes (20 + 5, 30 - 5) = (25, 25).
  LayerPlacement with_offset = at(20, 30, Corner::TopLeft, LayerFit::snap());
  with_offset.offset = dore::Point<Pixels>{px(5), px(-5)};
  // Its row gives the layer the origin (20, 30), so the anchor becomes (30, 40).
  LayerPlacement local = at(10, 10, Corner::TopLeft, LayerFit::snap());
  local.coordinates = LayerCoordinates::Local;
  LayerPlacement no_position;
  // In the flip rows a rectangle at x 350 would end at 450, past 400, so its right corner takes
  // the point and x becomes 250. In the row that fits neither side, 300 wide at x 200 ends at 500
  // and the flipped one starts at -100; the flip is dropped and snapping moves it left by 100.
  std::vector<PlacementCase> cases{
      {"fits as it is",
       at(10, 10, Corner::TopLeft, LayerFit::snap()),
       {},
       {px(100), px(50)},
       {},
       rect(10, 10, 100, 50)},
      {"bottom-right corner at the point",
       at(200, 200, Corner::BottomRight, LayerFit::snap()),
       {},
       {px(100), px(50)},
       {},
       rect(100, 150, 100, 50)},
      {"past the right edge flips to the top-right corner",
       at(350, 10, Corner::TopLeft, LayerFit::flip_corner()),
       {},
       {px(100), px(50)},
       {},
       rect(250, 10, 100, 50)},
      {"past the bottom edge flips to the bottom-left corner",
       at(10, 280, Corner::TopLeft, LayerFit::flip_corner()),
       {},
       {px(100), px(50)},
       {},
       rect(10, 230, 100, 50)},
      {"fitting neither side keeps the corner and snaps",
       at(200, 10, Corner::TopLeft, LayerFit::flip_corner()),
       {},
       {px(300), px(50)},
       {},
       rect(100, 10, 300, 50)},
      {"wider than the window ends at the left margin",
       at(50, 10, Corner::TopLeft, LayerFit::snap_with_margins(8)),
       {},
       {px(500), px(50)},
       {},
       rect(8, 10, 500, 50)},
      {"margins 8 and client inset 2 end 10 px above the bottom",
       at(10, 280, Corner::TopLeft, LayerFit::snap_with_margins(8)),
       {},
       {px(100), px(50)},
       px(2),
       rect(10, 240, 100, 50)},
      {"a point 3 px from the left edge stays",
       at(3, 10, Corner::TopLeft, LayerFit::snap_with_margins(8)),
       {},
       {px(100), px(50)},
       {},
       rect(3, 10, 100, 50)},
      {"the offset moves the anchor", with_offset, {}, {px(100), px(50)}, {}, rect(25, 25, 100, 50)},
      {"local coordinates count from the layer", local, {px(20), px(30)}, {px(100), px(50)}, {}, rect(30, 40, 100, 50)},
      {"no position in window coordinates is the layer's own origin",
       no_position,
       {px(20), px(30)},
       {px(100), px(50)},
       {},
       rect(20, 30, 100, 50)},
  };
  for (const PlacementCase& c : cases) {
    EXPECT_EQ(place_layer(c.placement, c.origin, c.size, viewport, c.client_inset), c.expected) << c.name;
  }
}

// A window whose layer, at the window's origin, holds one 50 by 20 probe at `position`.
struct LayerWindow {
  // The render callback keeps the this pointer, so a LayerWindow must stay where it was
  // constructed; a copy or move would leave the callback using the old object.
  explicit LayerWindow(std::optional<dore::Point<Pixels>> position, bool with_child = true)
      : fx([this, position, with_child](dore::Window&, dore::App&) {
          AnchoredLayer layer = AnchoredLayer().coordinates(LayerCoordinates::Local).fit(LayerFit::snap());
          // The builder methods accept only rvalues, so the layer is moved through each one and
          // assigned back.
          if (position) layer = std::move(layer).position(*position);
          if (with_child) layer = std::move(layer).child(dore::test::Probe("panel", log, dore::test::sized(50, 20)));
          return dore::into_any_element(std::move(layer));
        }) {}
  Bounds<Pixels> panel() const { return log->bounds.at("panel"); }
  // Must stay declared before fx: members are initialized in declaration order, and the callback
  // given to fx hands this log to the probe.
  std::shared_ptr<dore::test::ProbeLog> log = std::make_shared<dore::test::ProbeLog>();
  dore::test::WindowFixture fx;
};

TEST(AnchoredLayer, MovesItsChildrenByTheWholePixelsOfThePlacement) {
  // (0.4, -0.4) rounds to no move at all: the child keeps its laid-out place.
  EXPECT_EQ(LayerWindow(dore::Point<Pixels>{px(0.4f), px(-0.4f)}).panel(), rect(0, 0, 50, 20));
  // 30.6 rounds to 31, and the half in 12.5 goes away from zero to 13.
  EXPECT_EQ(LayerWindow(dore::Point<Pixels>{px(30.6f), px(12.5f)}).panel(), rect(31, 13, 50, 20));
}

TEST(AnchoredLayer, WithoutChildrenItPlacesNothing) {
  LayerWindow w(dore::Point<Pixels>{px(30), px(30)}, false);
  // Shows that a frame was really drawn with the empty layer, so the empty log below is not just a
  // window that never rendered.
  EXPECT_EQ(w.fx.renders(), 1);
  EXPECT_TRUE(w.log->phases.empty());
}

TEST(PopoverGap, IsFivePixelsAtTheWindowsRemSizeAndScalesWithAnEnclosingOne) {
  std::vector<dore::Point<Pixels>> gaps;
  dore::test::WindowFixture fx([&](dore::Window& window, dore::App&) {
    gaps.push_back(popover_gap(Corner::TopLeft, window));
    window.with_rem_size(window.rem_size() * 2.0f, [&] { gaps.push_back(popover_gap(Corner::BottomRight, window)); });
    return dore::into_any_element(dore::div());
  });
  // Each render appends two gaps, so a redraw only adds further pairs and the first two entries
  // stay valid.
  ASSERT_GE(gaps.size(), 2u);
  EXPECT_EQ(gaps[0], (dore::Point<Pixels>{px(0), px(5)}));
  // Twice the rem size turns 5 into 10, and a bottom corner moves the panel up instead of down,
  // hence the minus sign.
  EXPECT_EQ(gaps[1], (dore::Point<Pixels>{px(0), px(-10)}));
}

}  // namespace
}  // namespace headless::popover
