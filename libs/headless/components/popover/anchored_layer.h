// AnchoredLayer: places its children so that one corner of their joint bounds sits at a point,
// then keeps them inside the window. A popover's panel, its backdrop and the toast stack are
// placed with it.
//
// At prepaint it takes the union of its children's laid-out bounds, puts the chosen corner at the
// anchor point (window coordinates, or relative to its own origin), optionally flips that corner
// to the other side when the children would leave the window, and snaps them back inside the
// viewport (less the margins and the window's client inset). The children are then prepainted
// moved by the difference, rounded to whole pixels. It lays itself out absolutely, so it takes
// no room where it stands.
#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "dore/element/drawable.h"
#include "dore/geometry/geometry.h"

namespace headless::popover {

using dore::Corner;

struct LayerFit {
  enum class Kind : std::uint8_t { Snap = 0, SnapWithMargins = 1, FlipCorner = 2 };
  Kind kind = Kind::Snap;
  dore::Edges<dore::Pixels> margins{};  // read for SnapWithMargins

  static LayerFit snap() { return {}; }
  static LayerFit snap_with_margins(dore::Edges<dore::Pixels> margins) { return {Kind::SnapWithMargins, margins}; }
  static LayerFit snap_with_margins(float all) {
    return snap_with_margins(dore::Edges<dore::Pixels>::all(dore::px(all)));
  }
  static LayerFit flip_corner() { return {Kind::FlipCorner, {}}; }
};

enum class LayerCoordinates : std::uint8_t { Window = 0, Local = 1 };

// Where the children's bounds of `size` end up for an anchor point, before rounding. `origin` is
// the layer's own layout origin, `viewport` the window's size and `client_inset` its inset.
struct LayerPlacement {
  std::optional<dore::Point<dore::Pixels>> position;
  std::optional<dore::Point<dore::Pixels>> offset;
  Corner corner = Corner::TopLeft;
  LayerCoordinates coordinates = LayerCoordinates::Window;
  LayerFit fit;
};
dore::Bounds<dore::Pixels> place_layer(const LayerPlacement& placement, dore::Point<dore::Pixels> origin,
                                       dore::Size<dore::Pixels> size, dore::Size<dore::Pixels> viewport,
                                       std::optional<dore::Pixels> client_inset);

class AnchoredLayer {
 public:
  struct RequestLayoutState {
    std::vector<dore::LayoutNodeId> child_layout_ids;
  };
  using PrepaintState = std::monostate;

  AnchoredLayer() = default;

  template <typename E>
  AnchoredLayer child(E element) && {
    children_.push_back(dore::into_any_element(std::move(element)));
    return std::move(*this);
  }
  AnchoredLayer position(dore::Point<dore::Pixels> point) && {
    placement_.position = point;
    return std::move(*this);
  }
  AnchoredLayer offset(dore::Point<dore::Pixels> offset) && {
    placement_.offset = offset;
    return std::move(*this);
  }
  AnchoredLayer corner(Corner corner) && {
    placement_.corner = corner;
    return std::move(*this);
  }
  AnchoredLayer coordinates(LayerCoordinates coordinates) && {
    placement_.coordinates = coordinates;
    return std::move(*this);
  }
  AnchoredLayer fit(LayerFit fit) && {
    placement_.fit = fit;
    return std::move(*this);
  }
  const LayerPlacement& placement() const { return placement_; }

  std::optional<dore::ElementId> id() const { return std::nullopt; }
  std::pair<dore::LayoutNodeId, RequestLayoutState> request_layout(const std::optional<dore::UniqueElementId>&,
                                                                   dore::Window& window, dore::App& app);
  PrepaintState prepaint(const std::optional<dore::UniqueElementId>&, dore::Bounds<dore::Pixels> bounds,
                         RequestLayoutState& layout, dore::Window& window, dore::App& app);
  void paint(const std::optional<dore::UniqueElementId>&, dore::Bounds<dore::Pixels>, RequestLayoutState&,
             PrepaintState&, dore::Window& window, dore::App& app);

 private:
  std::vector<dore::AnyElement> children_;
  LayerPlacement placement_;
};

}  // namespace headless::popover
