// ElementBounds: test code's view of where a window drew its elements. Once recording, the window
// reports every element with interactivity (divs and what is built on them) that carries an id
// as it is prepainted; `of("send")` answers where the
// last drawn frame put the element whose own id is the name "send", in the window's device pixels
// (logical pixels times the scale factor: what the platform, and an X client clicking into the
// window, sees). An element the last frame did not draw has no bounds, whatever earlier frames did.
// Elements of a view replayed from the frame before keep the bounds they were drawn at. Icons are
// counted as they are prepainted, and those laid out at zero size are kept by their paths.
// Main thread only, as the window is.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dore/window/element_bounds_sink.h"
#include "dore/window/window.h"

namespace dore::test {

class ElementBounds final : public ElementBoundsSink {
 public:
  // Starts recording from the window's next frame on; the recorder is the window's until another
  // replaces it or the window goes.
  static std::shared_ptr<ElementBounds> record(Window& window);

  // The element whose own id is `id` in the last frame; with several of that id, the last one
  // prepainted (children come after their parent).
  std::optional<Bounds<DeviceUnits>> of_id(const ElementId& id) const;
  // The element whose own id is the name `name` (what `.id("name")` gives).
  std::optional<Bounds<DeviceUnits>> of(std::string_view name) const;
  // The element that holds the window's focus in the last frame (the one that tracks the focused
  // handle); none when nothing drawn holds it.
  std::optional<ElementId> focused(const Window& window) const;
  // Its id as tests name it: a name or a named integer by its name, a named child as
  // "parent/name", a source location by the stem of its file; "(none)" when nothing drawn holds
  // the focus.
  std::string focused_name(const Window& window) const;
  // Every element of the last frame whose own id is the name `name`, in the order prepainted.
  std::vector<Bounds<DeviceUnits>> all_of(std::string_view name) const;
  // How many frames have finished since recording began.
  std::size_t frames() const { return frames_; }
  // The paths of the icons laid out with no width or no height in any frame since recording
  // began, once each: such an icon draws nothing.
  const std::vector<std::string>& zero_size_icons() const { return zero_size_icons_; }
  // How many icons were prepainted since recording began.
  std::size_t icons() const { return icons_; }

  void prepainted(const UniqueElementId& id, DispatchNodeId node, Bounds<Pixels> bounds) override;
  void replayed(DispatchNodeId first, DispatchNodeId end, DispatchNodeId to) override;
  void truncated(DispatchNodeId from) override;
  void frame_finished(float scale_factor) override;
  void icon_prepainted(const SharedString& path, Bounds<Pixels> bounds) override;

 private:
  struct Record {
    DispatchNodeId node;
    ElementId id;  // the element's own id, the last of its path
    Bounds<Pixels> bounds;
  };

  std::vector<Record> building_;
  std::vector<Record> rendered_;
  float scale_factor_ = 1.0f;
  std::size_t frames_ = 0;
  std::vector<std::string> zero_size_icons_;
  std::size_t icons_ = 0;
};

}  // namespace dore::test
