// TextElement: the element that shows an input's text inside its container: it lays the text out
// in rows, keeps the caret in view, paints the visible rows with the selection highlight and the
// caret, registers the input-method handler while the input is focused, and extends a mouse
// selection while the pointer is dragged.
#pragma once

#include <optional>
#include <utility>

#include "dore/element/drawable.h"
#include "headless/text_input/xrenderer/text_input_renderer.h"

namespace headless::text_input {

class TextElement {
 public:
  TextElement(dore::Entity<TextInputRenderer> renderer, dore::AnyElement selection, dore::AnyElement cursor)
      : renderer_(std::move(renderer)), selection_(std::move(selection)), cursor_(std::move(cursor)) {}

  using RequestLayoutState = std::monostate;
  using PrepaintState = std::monostate;
  std::optional<dore::ElementId> id() const { return std::nullopt; }
  std::pair<dore::LayoutNodeId, RequestLayoutState> request_layout(const std::optional<dore::UniqueElementId>&,
                                                                   dore::Window& window, dore::App& app);
  PrepaintState prepaint(const std::optional<dore::UniqueElementId>&, dore::Bounds<dore::Pixels> bounds,
                         RequestLayoutState&, dore::Window& window, dore::App& app);
  void paint(const std::optional<dore::UniqueElementId>&, dore::Bounds<dore::Pixels> bounds, RequestLayoutState&,
             PrepaintState&, dore::Window& window, dore::App& app);

 private:
  dore::Entity<TextInputRenderer> renderer_;
  dore::AnyElement selection_;
  dore::AnyElement cursor_;
};

}  // namespace headless::text_input
