/*
 * Turns an anchor record into a ready element tree: place_popover starts a div with the backdrop
 * and adds the panel, wrapped according to the anchor type. Component and Position panels hang
 * from one computed window point, while Center and Drawer panels sit inside a window-sized div
 * pinned to the window's origin. The corner helpers decide which panel corner meets that point,
 * and the name helpers serve the debug line logged at each placement. Nothing is kept between
 * calls, so a changed anchor or window size shows at the next call.
 */
#include "headless/components/popover/popover_anchor.h"

#include <fmt/format.h>

#include "dore/stateful/builder_presets.h"
#include "dore/window/window.h"
#include "headless/components/popover/anchored_layer.h"
#include "headless/components/popover/popover_gap.h"
#include "xlog/log/log.h"

namespace headless::popover {

namespace {

constexpr std::string_view kTarget = "headless::components::popover::popover_anchor::popover_anchor";
constexpr float kEdgeMargin = 8;

using dore::Pixels;

// A div exactly as large as the window.
dore::Div window_sized(dore::Window& window) {
  dore::Size<Pixels> viewport = window.viewport_size();
  return dore::div().size(viewport.width.value, viewport.height.value);
}

// Used for children that are themselves as large as the window, so it snaps without margins: such
// a child has no room to spare for the 8 pixels that at_point keeps.
AnchoredLayer at_window_origin() {
  return AnchoredLayer()
      .position({})
      .corner(Corner::TopLeft)
      .coordinates(LayerCoordinates::Window)
      .fit(LayerFit::snap());
}

// `corner` names the corner of the panel, not of the trigger, that lands on `point`; the fit may
// then shift the panel to keep the edge margin.
AnchoredLayer at_point(dore::Point<Pixels> point, Corner corner) {
  return AnchoredLayer()
      .position(point)
      .corner(corner)
      .coordinates(LayerCoordinates::Window)
      .fit(LayerFit::snap_with_margins(kEdgeMargin));
}

// The panel is the sole child of the flex container, so the start of the main axis decides the
// edge it touches. Bottom, for example, uses ColumnReverse, whose main axis starts at the window's
// lower edge. Right is handled after the switch so that each path returns a value.
dore::FlexDirection drawer_direction(DrawerPlacement placement) {
  switch (placement) {
    case DrawerPlacement::Top: return dore::FlexDirection::Column;
    case DrawerPlacement::Bottom: return dore::FlexDirection::ColumnReverse;
    case DrawerPlacement::Left: return dore::FlexDirection::Row;
    case DrawerPlacement::Right: break;
  }
  return dore::FlexDirection::RowReverse;
}

}  // namespace

std::string_view name_of(PopoverAnchorType type) {
  switch (type) {
    case PopoverAnchorType::None: return "None";
    case PopoverAnchorType::Drawer: return "Drawer";
    case PopoverAnchorType::Center: return "Center";
    case PopoverAnchorType::Component: return "Component";
    case PopoverAnchorType::Position: break;
  }
  return "Position";
}

std::string_view name_of(DrawerPlacement placement) {
  switch (placement) {
    case DrawerPlacement::Top: return "Top";
    case DrawerPlacement::Bottom: return "Bottom";
    case DrawerPlacement::Left: return "Left";
    case DrawerPlacement::Right: break;
  }
  return "Right";
}

std::string_view name_of(Corner corner) {
  switch (corner) {
    case Corner::TopLeft: return "TopLeft";
    case Corner::TopRight: return "TopRight";
    case Corner::BottomLeft: return "BottomLeft";
    case Corner::BottomRight: break;
  }
  return "BottomRight";
}

// Applying it twice gives the corner back: TopLeft becomes BottomLeft, then TopLeft again.
// place_popover relies on it to put a panel on the outer side of the trigger.
Corner mirrored_vertically(Corner corner) {
  switch (corner) {
    case Corner::TopLeft: return Corner::BottomLeft;
    case Corner::TopRight: return Corner::BottomRight;
    case Corner::BottomLeft: return Corner::TopLeft;
    case Corner::BottomRight: break;
  }
  return Corner::TopRight;
}

Corner mirrored_horizontally(Corner corner) {
  switch (corner) {
    case Corner::TopLeft: return Corner::TopRight;
    case Corner::TopRight: return Corner::TopLeft;
    case Corner::BottomLeft: return Corner::BottomRight;
    case Corner::BottomRight: break;
  }
  return Corner::BottomLeft;
}

bool is_top(Corner corner) { return corner == Corner::TopLeft || corner == Corner::TopRight; }

std::string PopoverAnchor::debug() const {
  // The optional is spelled out by hand as Some(...) or None; the other fields go to the formatter
  // directly or through name_of. The doubled braces below print as single ones.
  std::string center_px_text = center_px ? fmt::format("Some({})", *center_px) : std::string("None");
  return fmt::format(
      "PopoverAnchor {{ popover_anchor_type: {}, drawer_placement: {}, center_width: {}, center_px: {}, "
      "component_bounds: {}, component_corner: {}, position_point: {}, position_corner: {} }}",
      name_of(popover_anchor_type), name_of(drawer_placement), center_width, center_px_text, component_bounds,
      name_of(component_corner), position_point, name_of(position_corner));
}

// In a window 1000 pixels wide with center_px 16, the room is 1000 - 32 = 968: a center_width of
// half the window gives 500, one of 1200 pixels is cut to 968. An unset center_px counts as 0, so
// the window's whole width is then the limit.
Pixels center_panel_width(const PopoverAnchor& anchor, dore::Size<Pixels> viewport, Pixels rem_size) {
  Pixels wanted = anchor.center_width.to_pixels(dore::FixedLength::pixels(viewport.width.value), rem_size);
  Pixels room = viewport.width - anchor.center_px.value_or(Pixels{0}) * 2.0f;
  return wanted.min(room);
}

dore::Div place_popover(const PopoverAnchor& anchor, dore::AnyElement backdrop, dore::AnyElement panel,
                        dore::Window& window) {
  XLOG_DEBUG(kTarget, "popover_anchor={}", anchor.debug());
  dore::Div layer = dore::div().child(std::move(backdrop));
  switch (anchor.popover_anchor_type) {
    case PopoverAnchorType::None: return std::move(layer).child(std::move(panel));
    case PopoverAnchorType::Component: {
      // The gap is subtracted here because the panel lies outside the trigger. For TopLeft with a
      // trigger top at y = 100 and a gap of 5, the point is at y = 95 and the panel's BottomLeft
      // corner goes there, so it opens upwards. For BottomLeft the gap is -5, the point lies 5
      // below the trigger and the panel opens downwards.
      dore::Point<Pixels> point =
          anchor.component_bounds.corner(anchor.component_corner) - popover_gap(anchor.component_corner, window);
      return std::move(layer).child(
          at_point(point, mirrored_vertically(anchor.component_corner)).child(std::move(panel)));
    }
    case PopoverAnchorType::Position: {
      // The gap is added here, and the corner is not mirrored, because position_corner already
      // names the panel's own corner. A press at y = 200 with TopLeft puts the panel's top at y =
      // 205; with BottomLeft its bottom is at y = 195.
      dore::Point<Pixels> point = anchor.position_point + popover_gap(anchor.position_corner, window);
      return std::move(layer).child(at_point(point, anchor.position_corner).child(std::move(panel)));
    }
    case PopoverAnchorType::Center: {
      Pixels width = center_panel_width(anchor, window.viewport_size(), window.rem_size());
      dore::Div box = dore::div().child(std::move(panel));
      box.style().size.width = dore::Length::pixels(width.value);
      dore::Div column = dore::styled_flex_column_preset(window_sized(window)).child(std::move(box));
      return std::move(layer).child(at_window_origin().child(std::move(column)));
    }
    case PopoverAnchorType::Drawer: {
      dore::Div edge = window_sized(window).flex();
      edge.style().flex_direction = drawer_direction(anchor.drawer_placement);
      return std::move(layer).child(at_window_origin().child(std::move(edge).child(std::move(panel))));
    }
  }
  // Reached only by a value outside the enumerators; the layer then holds the backdrop without the
  // panel.
  return layer;
}

}  // namespace headless::popover
