// Component: the element of a component value that is built anew every frame and renders into
// an inner element. The component renders during request layout, under an element id named after
// its type, and hands prepaint and paint on to what it rendered.
//
// A component type C derives from Component<C> and provides
//   static constexpr std::string_view kTypeName;            // its element-id scope
//   dore::AnyElement render(dore::Window&, dore::App&);     // called once, consumes the value
#pragma once

#include <optional>
#include <utility>

#include "dore/element/drawable.h"

namespace headless {

template <typename C>
class Component {
 public:
  using RequestLayoutState = std::optional<dore::AnyElement>;
  using PrepaintState = std::monostate;

  std::optional<dore::ElementId> id() const {
    return dore::ElementId::name(dore::SharedString::from_static(C::kTypeName));
  }
  std::pair<dore::LayoutNodeId, RequestLayoutState> request_layout(const std::optional<dore::UniqueElementId>&,
                                                                   dore::Window& window, dore::App& app) {
    dore::AnyElement inner = static_cast<C&>(*this).render(window, app);
    dore::LayoutNodeId layout = inner.request_layout(window, app);
    return {layout, RequestLayoutState(std::move(inner))};
  }
  PrepaintState prepaint(const std::optional<dore::UniqueElementId>&, dore::Bounds<dore::Pixels>,
                         RequestLayoutState& inner, dore::Window& window, dore::App& app) {
    inner->prepaint(window, app);
    return {};
  }
  void paint(const std::optional<dore::UniqueElementId>&, dore::Bounds<dore::Pixels>, RequestLayoutState& inner,
             PrepaintState&, dore::Window& window, dore::App& app) {
    inner->paint(window, app);
  }
};

}  // namespace headless
