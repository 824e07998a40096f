// Keeping the toasts off what they must not cover. Elements drawn in the main tree mark keep-clear
// areas (an open drawer's title row with its close button, Window::insert_keep_clear_area); the
// toaster, drawn after the whole tree, moves its stack off every area it would cover: to the
// side of them, towards the window's middle, when the stack fits there inside the window's
// margin, else below them.
#pragma once

#include <optional>
#include <span>
#include <utility>

#include "dore/element/drawable.h"
#include "dore/geometry/geometry.h"

namespace headless::toaster {

// How far a stack at `stack` moves to cover none of `areas` in a window of `viewport`: nothing
// when it covers none; beside the areas it covers, `margin` from them and at least `margin`
// from the window's edges, when it covers no area there; else down, `margin` below the lowest
// area it still covers, until it covers none.
dore::Point<dore::Pixels> clear_shift(dore::Bounds<dore::Pixels> stack,
                                      std::span<const dore::Bounds<dore::Pixels>> areas,
                                      dore::Size<dore::Pixels> viewport, dore::Pixels margin);

// Lays its child out where it stands and prepaints it moved by clear_shift off the keep-clear
// areas of the frame so far: for an element drawn deferred, those of the whole main tree.
class ClearOfKeepClearAreas {
 public:
  using RequestLayoutState = std::monostate;
  using PrepaintState = std::monostate;

  ClearOfKeepClearAreas(dore::AnyElement child, dore::Pixels margin) : child_(std::move(child)), margin_(margin) {}

  std::optional<dore::ElementId> id() const { return std::nullopt; }
  std::pair<dore::LayoutNodeId, RequestLayoutState> request_layout(const std::optional<dore::UniqueElementId>&,
                                                                   dore::Window& window, dore::App& app);
  PrepaintState prepaint(const std::optional<dore::UniqueElementId>&, dore::Bounds<dore::Pixels> bounds,
                         RequestLayoutState&, dore::Window& window, dore::App& app);
  void paint(const std::optional<dore::UniqueElementId>&, dore::Bounds<dore::Pixels>, RequestLayoutState&,
             PrepaintState&, dore::Window& window, dore::App& app);

 private:
  dore::AnyElement child_;
  dore::Pixels margin_;
};

}  // namespace headless::toaster
