// PopoverAnchor: where an open popover places itself. A popover root keeps one record, shares it
// with every content it opens, and writes the trigger's bounds into it every frame (and the
// pointer's position on a right press); the content reads it at each render to place its panel.
//
// `place_popover` builds that placement: a container holding the content's backdrop first and
// then the panel, put where the anchor type says (unplaced, against a window edge, centred, at a
// corner of the trigger, or at the pressed point), kept inside the window by an AnchoredLayer.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "dore/div/div.h"
#include "dore/geometry/geometry.h"
#include "dore/geometry/length.h"

namespace headless::popover {

using dore::Corner;

enum class PopoverAnchorType : std::uint8_t { None, Drawer, Center, Component, Position };
enum class DrawerPlacement : std::uint8_t { Top, Bottom, Left, Right };

struct PopoverAnchor {
  PopoverAnchorType popover_anchor_type = PopoverAnchorType::None;
  DrawerPlacement drawer_placement = DrawerPlacement::Right;
  // Width of a centred panel: pixels, rems or a fraction of the window's width.
  dore::RelativeLength center_width = dore::RelativeLength::pixels(0);
  // Room kept on each side of a centred panel.
  std::optional<dore::Pixels> center_px;
  // The trigger's bounds, written by the root at every prepaint.
  dore::Bounds<dore::Pixels> component_bounds{};
  // The trigger's corner that a Component panel attaches to.
  Corner component_corner = Corner::TopLeft;
  // Where the last right press on the trigger was.
  dore::Point<dore::Pixels> position_point{};
  // The panel's corner placed at `position_point`.
  Corner position_corner = Corner::TopLeft;

  // The default record with the given type.
  static PopoverAnchor of_type(PopoverAnchorType type) {
    PopoverAnchor anchor;
    anchor.popover_anchor_type = type;
    return anchor;
  }
  // "PopoverAnchor { popover_anchor_type: Center, drawer_placement: Right, ... }"
  std::string debug() const;
  friend bool operator==(const PopoverAnchor&, const PopoverAnchor&) = default;
};

// One record shared by a root and the contents it opened; borrowed only for one read or write.
using SharedAnchor = std::shared_ptr<PopoverAnchor>;

std::string_view name_of(PopoverAnchorType type);
std::string_view name_of(DrawerPlacement placement);
std::string_view name_of(Corner corner);

// The corner across the horizontal axis: the top corners become the bottom ones and back.
Corner mirrored_vertically(Corner corner);
// The corner across the vertical axis: the left corners become the right ones and back.
Corner mirrored_horizontally(Corner corner);
bool is_top(Corner corner);

// The resolved width of a centred panel: `center_width` (a fraction of the window's width),
// at most the window's width less `center_px` on both sides.
dore::Pixels center_panel_width(const PopoverAnchor& anchor, dore::Size<dore::Pixels> viewport, dore::Pixels rem_size);

// The layer of an open popover: the backdrop, then the panel placed as `anchor` says.
dore::Div place_popover(const PopoverAnchor& anchor, dore::AnyElement backdrop, dore::AnyElement panel,
                        dore::Window& window);

}  // namespace headless::popover
