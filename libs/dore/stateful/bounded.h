// Bounded: a leaf element that takes the space its style gives it (by default absolutely
// positioned over its parent's whole box, outside the parent's flow), paints nothing, and reports
// its laid-out bounds at prepaint to a one-shot callback.
//
// It keeps the bounds as element state under its id from frame to frame; when they change it
// asks for one more frame, so that whatever was rendered from the old bounds is rendered again.
// A caller that renders from the size alone says so (`size_only`): the element then asks for
// that frame only when its size changes, not when an enclosing scroll or layout merely moves it.
// Every call site of Bounded::create gives a distinct id.
#pragma once

#include <optional>
#include <utility>

#include "dore/element/drawable.h"
#include "dore/style/style.h"
#include "vara/source_location/source_location.h"

namespace dore {

struct BoundedElementState {
  Bounds<Pixels> bounds;
};

class Bounded {
 public:
  using PrepaintCallback = UniqueFunction<void(Bounds<Pixels>, Window&, App&)>;
  using RequestLayoutState = Style;
  struct PrepaintState {
    bool ran_callback = false;
  };

  // Absolute, 100% by 100%, with the code-location id of the caller.
  static Bounded create(vara::SourceLocation at = vara::SourceLocation::current());

  Bounded&& on_prepaint(PrepaintCallback callback) && {
    on_prepaint_ = std::move(callback);
    return std::move(*this);
  }
  // Asks for one more frame only when the size changes.
  Bounded&& size_only() && {
    size_only_ = true;
    return std::move(*this);
  }
  StyleRefinement& style() { return style_; }

  std::optional<ElementId> id() const { return id_; }
  std::pair<LayoutNodeId, RequestLayoutState> request_layout(const std::optional<UniqueElementId>&, Window& window,
                                                             App& app);
  PrepaintState prepaint(const std::optional<UniqueElementId>& id, Bounds<Pixels> bounds, RequestLayoutState&,
                         Window& window, App& app);
  void paint(const std::optional<UniqueElementId>&, Bounds<Pixels>, RequestLayoutState&, PrepaintState&, Window&,
             App&) {}

 private:
  explicit Bounded(ElementId id) : id_(std::move(id)) {}

  StyleRefinement style_;
  std::optional<ElementId> id_;
  PrepaintCallback on_prepaint_;
  bool size_only_ = false;
};

}  // namespace dore
