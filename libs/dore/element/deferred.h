// Deferred: draws its child after the whole main tree, in priority order (lower first), on top of
// everything and outside its ancestors' clipping. The child keeps the layout its place in the
// tree gave it, and is prepainted at the element offset in force where it was deferred.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>

#include "dore/element/drawable.h"

namespace dore {

class Deferred {
 public:
  using RequestLayoutState = std::monostate;
  using PrepaintState = std::monostate;

  Deferred(AnyElement child, std::uint32_t priority) : child_(std::move(child)), priority_(priority) {}

  std::optional<ElementId> id() const { return std::nullopt; }
  std::pair<LayoutNodeId, RequestLayoutState> request_layout(const std::optional<UniqueElementId>&, Window& window,
                                                             App& app) {
    if (!child_) vara::panic("called `Option::unwrap()` on a `None` value");
    return {child_->request_layout(window, app), {}};
  }
  PrepaintState prepaint(const std::optional<UniqueElementId>&, Bounds<Pixels>, RequestLayoutState&, Window& window,
                         App&) {
    if (!child_) vara::panic("called `Option::unwrap()` on a `None` value");
    AnyElement child = std::move(*child_);
    child_.reset();
    window.defer_draw(std::move(child), window.element_offset(), priority_);
    return {};
  }
  void paint(const std::optional<UniqueElementId>&, Bounds<Pixels>, RequestLayoutState&, PrepaintState&, Window&,
             App&) {}

 private:
  std::optional<AnyElement> child_;
  std::uint32_t priority_;
};

}  // namespace dore
