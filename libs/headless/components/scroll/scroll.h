// ScrollElement: the core of a scroll area. It keeps one ScrollHandle for its content across
// frames (element state under the content's id: the caller's handle on the first frame, else a
// new one), lets the content scroll inside a tracking div, and lays one or two scrollbars over
// it. The tracking div claims the wheel on an axis only when the content can scroll there, so an
// area that fits lets the wheel reach the scroll area around it.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>

#include "dore/div/div.h"
#include "dore/element/drawable.h"
#include "dore/scroll/scroll_handle.h"
#include "headless/components/scrollbar/scrollbar.h"

namespace headless::scroll {

enum class ScrollAxis : std::uint8_t { Vertical = 0, Horizontal = 1, Both = 2 };

struct ScrollElementState {
  dore::ScrollHandle handle;
};

// Which wheel axes an area claims for this offset and limit: an axis it scrolls on, whose limit
// is above 0 and whose offset lies in [-limit, 0] (in the total order of floats).
dore::HitboxBlocking wheel_claim(ScrollAxis axis, dore::Point<dore::Pixels> offset,
                                 dore::Size<dore::Pixels> max_offset);

class ScrollElement {
 public:
  struct RequestLayoutState {
    std::optional<dore::AnyElement> tracking;
    std::optional<dore::AnyElement> overlay;
  };
  using PrepaintState = std::monostate;

  ScrollElement(dore::Div content, ScrollAxis axis)
      : content_id_(content.id()), content_(std::move(content)), axis_(axis) {}

  std::optional<scrollbar::TrackInset> vertical_scrollbar_inset;
  std::optional<scrollbar::TrackInset> horizontal_scrollbar_inset;
  std::optional<bool> content_fills_by_size;
  std::optional<dore::ScrollHandle> scroll_handle;

  std::optional<dore::ElementId> id() const { return content_id_; }
  std::pair<dore::LayoutNodeId, RequestLayoutState> request_layout(const std::optional<dore::UniqueElementId>& id,
                                                                   dore::Window& window, dore::App& app);
  PrepaintState prepaint(const std::optional<dore::UniqueElementId>&, dore::Bounds<dore::Pixels>,
                         RequestLayoutState& state, dore::Window& window, dore::App& app);
  void paint(const std::optional<dore::UniqueElementId>&, dore::Bounds<dore::Pixels>, RequestLayoutState& state,
             PrepaintState&, dore::Window& window, dore::App& app);

 private:
  std::optional<dore::ElementId> content_id_;
  std::optional<dore::Div> content_;
  ScrollAxis axis_;
};

}  // namespace headless::scroll
