// VirtualList: a list scrolling along one axis whose items have sizes the caller knows ahead. The
// sizes become cached extents (size plus the style's gap, the last item without one) and origins,
// kept as element state while the sizes stay the same list or an equal one; only the items that
// meet the viewport, and one beyond it, are rendered.
//
// Items past the end of the sizes list are not shown: positions are never read past it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "dore/element/drawable.h"
#include "dore/interactivity/interactivity.h"

namespace headless::virtual_list {

enum class Axis : std::uint8_t { Vertical = 0, Horizontal = 1 };

using ItemSizes = std::shared_ptr<const std::vector<dore::Size<dore::Pixels>>>;

struct ElementState {
  std::vector<float> extents;
  std::vector<float> origins;
  ItemSizes sizes;
  float total = 0;
};

// The cached positions of `sizes` with `gap` between items; `previous` is kept when its sizes are
// the same list or an equal one.
ElementState item_positions(std::optional<ElementState> previous, const ItemSizes& sizes, float gap, Axis axis);

// Items [first, end) to render at main-axis scroll distance `scrolled` (minus the leading
// padding already), one past the viewport included; an empty range past every item.
std::pair<std::size_t, std::size_t> visible_items(const ElementState& positions, std::size_t item_count, float scrolled,
                                                  float leading_padding, float viewport);

class VirtualList {
 public:
  using RenderItems =
      std::function<std::vector<dore::AnyElement>(std::size_t start, std::size_t end, dore::Window&, dore::App&)>;
  using RequestLayoutState = std::monostate;
  struct PrepaintState {
    std::optional<dore::Hitbox> hitbox;
    std::vector<dore::AnyElement> items;
    dore::Bounds<dore::Pixels> clip;
  };

  VirtualList(dore::ElementId id, Axis axis, ItemSizes sizes, std::size_t item_count, RenderItems render);

  VirtualList&& track_scroll(const dore::ScrollHandle& handle) && {
    interactivity.scroll_handle = handle;
    return std::move(*this);
  }
  dore::StyleRefinement& style() { return interactivity.styles.base_style; }

  dore::Interactivity interactivity;

  std::optional<dore::ElementId> id() const { return interactivity.element_id; }
  std::pair<dore::LayoutNodeId, RequestLayoutState> request_layout(const std::optional<dore::UniqueElementId>& id,
                                                                   dore::Window& window, dore::App& app);
  PrepaintState prepaint(const std::optional<dore::UniqueElementId>& id, dore::Bounds<dore::Pixels> bounds,
                         RequestLayoutState&, dore::Window& window, dore::App& app);
  void paint(const std::optional<dore::UniqueElementId>& id, dore::Bounds<dore::Pixels> bounds, RequestLayoutState&,
             PrepaintState& state, dore::Window& window, dore::App& app);

 private:
  Axis axis_;
  ItemSizes sizes_;
  std::size_t item_count_;
  RenderItems render_;
  ElementState positions_;
};

}  // namespace headless::virtual_list
