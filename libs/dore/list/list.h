// List: a virtualised vertical list of items of varying height over a shared ListState.
//
// Each frame it asks its render callback only for the items that are visible or, while still
// unmeasured, within the overdraw margin; it measures them, positions them from the state's
// scroll top, paints the visible ones clipped to its bounds and scrolls on wheel events over its
// hitbox. A list of a set width builds and lays out each shown item once a frame, in
// request_layout, and places that same element in prepaint while its width holds. An item
// holding the focus is kept rendered even when scrolled out of view. An element inside an item
// may ask (Window::request_autoscroll) for a rectangle to be scrolled into view: the list then
// lays out and prepaints once more from the new top, dropping the first attempt's records. Items
// are drawn under a dispatch node of the list's own. The style's padding is honoured; nothing
// else of the style is drawn.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <utility>
#include <variant>

#include "dore/dispatch/dispatch_tree.h"
#include "dore/element/drawable.h"
#include "dore/hitbox/hitbox.h"
#include "dore/list/list_state.h"
#include "dore/style/style.h"

namespace dore {

using ListRenderItem = std::function<AnyElement(std::size_t, Window&, App&)>;

struct PlacedItem {
  AnyElement element;
  std::size_t index = 0;
  Size<Pixels> size;
};

// The items that request_layout laid out at `width` (the list's width in the last frame), kept for
// prepaint to place when the list still has that width, so that each is built and laid out once a
// frame.
struct LaidOutItems {
  std::optional<Pixels> width;
  std::deque<PlacedItem> items;
  // Takes out the element of item `ix`; none when it is not here.
  std::optional<PlacedItem> take(std::size_t ix);
};

struct ItemsLayout {
  std::deque<PlacedItem> item_layouts;
  ListOffset scroll_top;
  Pixels max_item_width{};
};

class List {
 public:
  using RequestLayoutState = LaidOutItems;
  struct PrepaintState {
    ItemsLayout layout;
    // Takes the wheel for the list.
    std::optional<Hitbox> hitbox;
    // The list's own dispatch node, which the items are drawn under.
    DispatchNodeId node = 0;
  };

  List(ListState state, ListRenderItem render_item) : state_(std::move(state)), render_item_(std::move(render_item)) {}

  List&& style(StyleRefinement refinement) && {
    style_.refine(refinement);
    return std::move(*this);
  }
  StyleRefinement& style_mut() { return style_; }

  std::optional<ElementId> id() const { return std::nullopt; }
  std::pair<LayoutNodeId, RequestLayoutState> request_layout(const std::optional<UniqueElementId>&, Window& window,
                                                             App& app);
  PrepaintState prepaint(const std::optional<UniqueElementId>&, Bounds<Pixels> bounds, RequestLayoutState&,
                         Window& window, App& app);
  void paint(const std::optional<UniqueElementId>&, Bounds<Pixels> bounds, RequestLayoutState&, PrepaintState& state,
             Window& window, App& app);

 private:
  ListState state_;
  ListRenderItem render_item_;
  StyleRefinement style_;
};

// One layout of the items from the state's scroll top; see list.cpp. Items laid out at
// `available_width` in `laid_out` are placed as they are instead of being built again.
ItemsLayout list_layout_pass(ListStateCore& state, std::optional<Pixels> available_width, Pixels available_height,
                             Pixels padding_top, Pixels padding_bottom, const ListRenderItem& render_item,
                             Window& window, App& app, LaidOutItems* laid_out = nullptr);

}  // namespace dore
