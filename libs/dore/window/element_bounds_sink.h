// ElementBoundsSink: where a window reports, frame by frame, the bounds of the elements that
// carry an id (every element with interactivity: divs and what is built on them), and of every
// icon, once a sink is set for it. The element-bounds lookup of dore/test_support sets one; the program never does.
// While no window has a sink, the frame loop pays one relaxed atomic load per element with an
// id, and nothing else.
//
// Records are keyed by the element's dispatch node in the frame being built, so that a view whose
// output the window replays from the frame before, or a list that lays its items out again, can
// tell the sink which records to carry over or drop. Main thread only, as windows are.
#pragma once

#include <memory>

#include "dore/dispatch/dispatch_tree.h"
#include "dore/element/element_id.h"
#include "dore/geometry/geometry.h"
#include "dore/shared_string/shared_string.h"

namespace dore {

class Window;

class ElementBoundsSink {
 public:
  virtual ~ElementBoundsSink() = default;
  // An element with an id was prepainted at `bounds` (logical pixels, in window coordinates).
  virtual void prepainted(const UniqueElementId& id, DispatchNodeId node, Bounds<Pixels> bounds) = 0;
  // Nodes [first, end) of the rendered frame were replayed into the frame being built from `to` on.
  virtual void replayed(DispatchNodeId first, DispatchNodeId end, DispatchNodeId to) = 0;
  // What the frame being built recorded from node `from` on was dropped.
  virtual void truncated(DispatchNodeId from) = 0;
  // The frame being built became the rendered frame.
  virtual void frame_finished(float scale_factor) = 0;
  // An icon (an svg element, drawing `path`) was prepainted at `bounds`, whether or not it has an id.
  virtual void icon_prepainted(const SharedString& path, Bounds<Pixels> bounds) {
    (void)path;
    (void)bounds;
  }
};

// From the window's next frame on, `sink` is told its elements' bounds; null stops that. A
// window's sink goes with the window.
void set_element_bounds_sink(const Window& window, std::shared_ptr<ElementBoundsSink> sink);
// The window's sink; null when it has none.
ElementBoundsSink* element_bounds_sink(const Window& window);

}  // namespace dore
