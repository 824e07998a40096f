// Empty: the element that draws nothing; builders use it wherever they produce nothing. Its one
// layout node is hidden (display none).
#pragma once

#include <optional>
#include <utility>

#include "dore/element/drawable.h"

namespace dore {

struct Empty {
  using RequestLayoutState = std::monostate;
  using PrepaintState = std::monostate;

  std::optional<ElementId> id() const { return std::nullopt; }
  std::pair<LayoutNodeId, RequestLayoutState> request_layout(const std::optional<UniqueElementId>&, Window& window,
                                                             App&) {
    Style style;
    style.display = Display::None;
    return {window.request_leaf_layout(style), {}};
  }
  PrepaintState prepaint(const std::optional<UniqueElementId>&, Bounds<Pixels>, RequestLayoutState&, Window&, App&) {
    return {};
  }
  void paint(const std::optional<UniqueElementId>&, Bounds<Pixels>, RequestLayoutState&, PrepaintState&, Window&,
             App&) {}
};

}  // namespace dore
