// Resizer: a row or a column of panels (Resizable) whose sizes the user changes by dragging the
// handle on the trailing edge of each. After every layout the panel sizes are fitted to the
// resizer's extent; during a drag the dragged edge follows the pointer. The sizes live in one
// ResizableRenderer per panel id, kept by the resizer's ResizerRenderer; outside code (the
// sidebar's animator) may set a panel's size, which the next frame lays out.
//
// Only the panels rendered in the latest frame take part in fitting and dragging; a panel left
// out keeps its size for when it comes back.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "dore/div/div.h"
#include "headless/components/xhelper/component.h"
#include "headless/components/xhelper/style_list.h"
#include "vara/source_location/source_location.h"

namespace headless::resizer {

enum class Axis : std::uint8_t { Vertical = 0, Horizontal = 1 };

class ResizerRenderer;
class ResizableRenderer;

using HandleStyle = std::shared_ptr<const std::function<dore::Div(dore::Div, dore::Window&, dore::App&)>>;
using StartResize = std::shared_ptr<const std::function<void(const dore::ElementId&, dore::App&)>>;
using ResizeCallback = std::shared_ptr<const std::function<void(const dore::Entity<ResizerRenderer>&, dore::App&)>>;

// The default look of the handle lines (opaque black), registered by the library's start-up; the
// application may replace it.
struct ResizerComponents {
  HandleStyle handle_style;
  static ResizerComponents unstyled();
};

class Resizable : public Component<Resizable> {
 public:
  static constexpr std::string_view kTypeName = "headless::components::resizer::resizable::Resizable";

  explicit Resizable(vara::SourceLocation at = vara::SourceLocation::current())
      : container(dore::div().element_id(dore::ElementId::code_location(at))) {}
  explicit Resizable(dore::ElementId id) : container(dore::div().element_id(std::move(id))) {}

  template <typename E>
  Resizable child(E element) && {
    children.push_back(dore::into_any_element(std::move(element)));
    return std::move(*this);
  }

  dore::Div container;
  std::optional<float> min_size = 100.0f;
  std::optional<float> max_size;
  std::optional<float> default_size;
  std::optional<dore::WeakEntity<ResizableRenderer>> renderer;
  std::vector<dore::AnyElement> children;
  StartResize start_resize;
  HandleStyle handle_style;
  bool flexible = false;
  Axis axis = Axis::Vertical;

  dore::AnyElement render(dore::Window& window, dore::App& app);
};

class ResizableRenderer {
 public:
  std::optional<Resizable> props;
  std::optional<float> size;
  std::size_t index = 0;
  // The resizer frame that last rendered the panel.
  std::uint64_t generation = 0;

  dore::AnyElement render(dore::Window& window, dore::Context<ResizableRenderer>& cx);
};

class Resizer : public Component<Resizer> {
 public:
  static constexpr std::string_view kTypeName = "headless::components::resizer::resizer::Resizer";

  explicit Resizer(dore::ElementId id) : container(dore::div().element_id(std::move(id))) {}

  Resizer&& resizable(Resizable panel) && {
    resizables.push_back(std::move(panel));
    return std::move(*this);
  }
  Resizer&& with_axis(Axis value) && {
    axis = value;
    return std::move(*this);
  }
  Resizer&& on_resize(ResizeCallback callback) && {
    resize_callbacks.push_back(std::move(callback));
    return std::move(*this);
  }
  Resizer&& on_resize_end(ResizeCallback callback) && {
    resize_end_callbacks.push_back(std::move(callback));
    return std::move(*this);
  }

  dore::Div container;
  StyleList style;
  std::vector<ResizeCallback> resize_callbacks;
  std::vector<ResizeCallback> resize_end_callbacks;
  std::vector<Resizable> resizables;
  std::optional<dore::WeakEntity<ResizerRenderer>> renderer;
  Axis axis = Axis::Vertical;

  dore::AnyElement render(dore::Window& window, dore::App& app);

  // The renderer of the panel with this id, if the resizer has ever rendered one.
  static std::optional<dore::Entity<ResizableRenderer>> find_panel(const ResizerRenderer& resizer,
                                                                   const dore::ElementId& id);
  static std::optional<std::optional<float>> panel_size(const ResizerRenderer& resizer, const dore::ElementId& id,
                                                        const dore::App& app);
};

class ResizerRenderer {
 public:
  std::optional<Resizer> props;
  std::optional<dore::ElementId> resizing_element_id;
  dore::Bounds<dore::Pixels> bounds;
  // One entry per panel id ever rendered, in the order they first were.
  std::vector<std::pair<dore::ElementId, dore::Entity<ResizableRenderer>>> panels;
  std::uint64_t generation = 0;

  // The panels of the latest frame, by their position in it.
  std::vector<dore::Entity<ResizableRenderer>> sorted_panels(const dore::App& app) const;
  dore::AnyElement render(dore::Window& window, dore::Context<ResizerRenderer>& cx);
};

}  // namespace headless::resizer
