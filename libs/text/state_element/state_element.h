// StateElement: what the caret and the selection handles share as elements: a layout node with
// the default style (no size of its own) under a fixed element id; painting draws from the shared
// state, which the owner's element placed, through `Derived::paint_state(Window&)`.
#pragma once

#include <optional>
#include <utility>
#include <variant>

#include "dore/element/element_id.h"
#include "dore/window/window.h"

namespace text {

template <typename Derived>
class StateElement {
 public:
  using RequestLayoutState = std::monostate;
  using PrepaintState = std::monostate;

  std::optional<dore::ElementId> id() const {
    return dore::ElementId::name(dore::SharedString::from_static(Derived::kElementId));
  }
  std::pair<dore::LayoutNodeId, RequestLayoutState> request_layout(const std::optional<dore::UniqueElementId>&,
                                                                   dore::Window& window, dore::App&) {
    return {window.request_leaf_layout(dore::Style{}), {}};
  }
  PrepaintState prepaint(const std::optional<dore::UniqueElementId>&, dore::Bounds<dore::Pixels>, RequestLayoutState&,
                         dore::Window&, dore::App&) {
    return {};
  }
  void paint(const std::optional<dore::UniqueElementId>&, dore::Bounds<dore::Pixels>, RequestLayoutState&,
             PrepaintState&, dore::Window& window, dore::App&) {
    static_cast<const Derived&>(*this).paint_state(window);
  }
};

}  // namespace text
