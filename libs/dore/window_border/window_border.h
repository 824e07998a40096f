// WindowBorder: wraps a window's content in a full-size transparent stateful Div ("WindowBorder").
// When the system draws the window's decorations, that is all. When the application draws them,
// a BorderFrameElement behind the content registers a hitbox over the whole frame (the resize
// border beyond the window's bounds included) and shows the resize cursor for the edge beyond
// the pointer, pointer moves over the border stop there, and a left
// press beyond an edge asks the platform window to start an interactive resize from it.
#pragma once

#include <optional>
#include <utility>

#include "dore/element/drawable.h"
#include "dore/hitbox/hitbox.h"
#include "dore/style/style.h"
#include "dore/subscription/unique_function.h"

namespace dore {

// A leaf without an id whose prepaint callback gives it a hitbox and whose paint callback runs
// inside its painted style; without a hitbox the paint callback is dropped uncalled.
struct BorderFrameElement {
  using PrepaintCallback = UniqueFunction<Hitbox(Bounds<Pixels>, Window&, App&)>;
  using PaintCallback = UniqueFunction<void(Bounds<Pixels>, const Hitbox&, Window&, App&)>;
  using RequestLayoutState = Style;
  struct PrepaintState {
    std::optional<Hitbox> hitbox;
  };

  StyleRefinement style;
  PrepaintCallback on_prepaint;
  PaintCallback on_paint;

  std::optional<ElementId> id() const { return std::nullopt; }
  std::pair<LayoutNodeId, RequestLayoutState> request_layout(const std::optional<UniqueElementId>&, Window& window,
                                                             App&);
  PrepaintState prepaint(const std::optional<UniqueElementId>&, Bounds<Pixels> bounds, RequestLayoutState&,
                         Window& window, App& app);
  void paint(const std::optional<UniqueElementId>&, Bounds<Pixels> bounds, RequestLayoutState& style,
             PrepaintState& prepaint, Window& window, App& app);
};

// The border over `content`, as the window's platform decorations require.
AnyElement window_border(AnyElement content, Window& window);

}  // namespace dore
