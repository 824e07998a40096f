/*
 * Measures a group of children, decides where their joint rectangle belongs and shifts them there.
 * The layout ids gathered by request_layout are what prepaint uses to measure the children, so
 * layout has to come first. The decision itself is place_layer, plain geometry without window
 * state, which prepaint feeds with the window's size and inset. Paint applies no shift of its own,
 * because the children were already prepainted at their final place.
 */
#include "headless/components/popover/anchored_layer.h"

#include <cmath>
#include <limits>

#include "dore/window/window.h"
#include "headless/components/popover/popover_anchor.h"

namespace headless::popover {

namespace {

using dore::Bounds;
using dore::Pixels;
using dore::Point;
using dore::Size;

// The rectangle of `size` whose `corner` lies at `at`.
Bounds<Pixels> with_corner_at(Corner corner, Point<Pixels> at, Size<Pixels> size) {
  // For example, BottomRight at (200, 200) with a 100 by 50 size gives the origin (100, 150).
  switch (corner) {
    case Corner::TopLeft: return {at, size};
    case Corner::TopRight: return {{at.x - size.width, at.y}, size};
    case Corner::BottomLeft: return {{at.x, at.y - size.height}, size};
    case Corner::BottomRight: break;
  }
  return {{at.x - size.width, at.y - size.height}, size};
}

bool fits_horizontally(const Bounds<Pixels>& b, Size<Pixels> viewport) {
  // Touching an edge still fits: 100 wide at x 300 is fine in a 400 wide viewport.
  return b.left() >= Pixels{0} && b.right() <= viewport.width;
}
bool fits_vertically(const Bounds<Pixels>& b, Size<Pixels> viewport) {
  return b.top() >= Pixels{0} && b.bottom() <= viewport.height;
}

// Halves away from zero, as the placement's whole-pixel offset.
Pixels whole(Pixels value) { return Pixels{std::round(value.value)}; }

}  // namespace

Bounds<Pixels> place_layer(const LayerPlacement& placement, Point<Pixels> origin, Size<Pixels> size,
                           Size<Pixels> viewport, std::optional<Pixels> client_inset) {
  Point<Pixels> offset = placement.offset.value_or(Point<Pixels>{});
  Point<Pixels> point;
  Point<Pixels> anchor;
  // With no position set, both modes anchor at the layer's origin plus the offset. They differ
  // once a position is given: only Local adds the origin to it.
  if (placement.coordinates == LayerCoordinates::Local) {
    point = placement.position.value_or(Point<Pixels>{});
    anchor = point + origin + offset;
  } else {
    point = placement.position.value_or(origin);
    anchor = point + offset;
  }
  Corner corner = placement.corner;
  Bounds<Pixels> desired = with_corner_at(corner, anchor, size);

  if (placement.fit.kind == LayerFit::Kind::FlipCorner) {
    // The flipped rectangles stand at the point itself: neither offset nor origin apply to them.
    if (!fits_horizontally(desired, viewport)) {
      Corner flipped = mirrored_horizontally(corner);
      Bounds<Pixels> candidate = with_corner_at(flipped, point, size);
      if (fits_horizontally(candidate, viewport)) {
        desired = candidate;
        // The vertical step mirrors whichever corner is now in use, so TopLeft can become TopRight
        // and then BottomRight. Without this update a vertical flip would undo the horizontal one.
        corner = flipped;
      }
    }
    if (!fits_vertically(desired, viewport)) {
      Corner flipped = mirrored_vertically(corner);
      Bounds<Pixels> candidate = with_corner_at(flipped, point, size);
      if (fits_vertically(candidate, viewport)) desired = candidate;
    }
  }

  dore::Edges<Pixels> margins{};
  if (placement.fit.kind == LayerFit::Kind::SnapWithMargins) margins = placement.fit.margins;
  // The client inset widens the margins for every fit kind, so even a plain snap keeps that
  // distance once it has to move the rectangle.
  Pixels inset = client_inset.value_or(Pixels{0});
  margins = {margins.top + inset, margins.right + inset, margins.bottom + inset, margins.left + inset};
  // Margins count only when an edge is crossed. A 50 high panel at y 280 in a 300 high window
  // overshoots by 30; with a margin of 10 it moves to 280 - 40 = 240.
  if (desired.right() > viewport.width) desired.origin.x -= (desired.right() - viewport.width) + margins.right;
  // Left is checked after right, and top after bottom, so a rectangle too large for the window
  // keeps its left and top edges visible. At x 50, 500 wide in 400 with margin 8, it goes to -108
  // and then to 8.
  if (desired.left() < Pixels{0}) desired.origin.x = margins.left;
  if (desired.bottom() > viewport.height) desired.origin.y -= (desired.bottom() - viewport.height) + margins.bottom;
  if (desired.top() < Pixels{0}) desired.origin.y = margins.top;
  return desired;
}

std::pair<dore::LayoutNodeId, AnchoredLayer::RequestLayoutState> AnchoredLayer::request_layout(
    const std::optional<dore::UniqueElementId>&, dore::Window& window, dore::App& app) {
  RequestLayoutState state;
  state.child_layout_ids.reserve(children_.size());
  for (dore::AnyElement& child : children_) state.child_layout_ids.push_back(child.request_layout(window, app));
  dore::Style style;
  style.display = dore::Display::Flex;
  style.position = dore::Position::Absolute;
  // The window reads the ids before the state is moved into the result.
  return {window.request_layout(style, state.child_layout_ids), std::move(state)};
}

AnchoredLayer::PrepaintState AnchoredLayer::prepaint(const std::optional<dore::UniqueElementId>&, Bounds<Pixels> bounds,
                                                     RequestLayoutState& layout, dore::Window& window, dore::App& app) {
  // Without children the union below would keep its starting values and yield a huge negative
  // size.
  if (children_.empty()) return {};
  constexpr float kMax = std::numeric_limits<float>::max();
  Point<Pixels> min{Pixels{kMax}, Pixels{kMax}};
  Point<Pixels> max{};
  for (dore::LayoutNodeId id : layout.child_layout_ids) {
    Bounds<Pixels> child = window.layout_bounds(id);
    min = min.min(child.origin);
    max = max.max(child.bottom_right());
  }
  Size<Pixels> size{max.x - min.x, max.y - min.y};
  Bounds<Pixels> placed = place_layer(placement_, bounds.origin, size, window.viewport_size(), window.client_inset());
  // The move is rounded, not the final position, so any fraction in the layer's own origin is
  // kept.
  Point<Pixels> shift{whole(placed.origin.x - bounds.origin.x), whole(placed.origin.y - bounds.origin.y)};
  auto prepaint_children = [&] {
    for (dore::AnyElement& child : children_) child.prepaint(window, app);
  };
  // Rounding -0.4 gives -0, which is no move either.
  if (shift.x.value == 0.0f && shift.y.value == 0.0f) {
    prepaint_children();
  } else {
    // Adding to the current offset keeps the shifts of enclosing elements.
    window.with_element_offset(window.element_offset() + shift, prepaint_children);
  }
  return {};
}

void AnchoredLayer::paint(const std::optional<dore::UniqueElementId>&, Bounds<Pixels>, RequestLayoutState&,
                          PrepaintState&, dore::Window& window, dore::App& app) {
  for (dore::AnyElement& child : children_) child.paint(window, app);
}

}  // namespace headless::popover
