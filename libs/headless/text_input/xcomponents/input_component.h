// InputComponent: the element of a component that shows one text input (the text field, the
// text area). The component is rebuilt every frame; its renderer entity lives on as the window's
// element state under the input's own element id plus "renderer", is handed the component's
// settings and container refiner at every render, and is drawn as a view in the component's place.
// The layers of one component (the application's wrapper, the styled set's field, the unstyled
// field) count as one scope in that key, so a field keeps its text, cursor and selection when
// another styled set draws it.
//
// A component type C provides `static constexpr std::string_view kTypeName` (the element id it
// renders under), `TextInput& input()` and `DivRefiner refiner(dore::WeakEntity<TextInputRenderer>)`.
#pragma once

#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "dore/element/drawable.h"
#include "dore/element/view.h"
#include "headless/text_input/xhelper/compute_text_style.h"
#include "headless/text_input/xrenderer/text_input_renderer.h"

namespace headless::text_input {

// The element-id path under which an input keeps its renderer: `stack` with each run of scopes
// naming one component ("<library>::components::text_field::text_field::TextField" in any
// library) cut to its outermost scope.
std::vector<dore::ElementId> shared_input_scope(std::span<const dore::ElementId> stack);
// The renderer of the input whose container has `input_id`, made on first use.
dore::Entity<TextInputRenderer> input_renderer(const dore::ElementId& input_id, dore::Window& window, dore::App& app);

template <typename C>
class InputComponent {
 public:
  using RequestLayoutState = dore::AnyElement;
  using PrepaintState = std::monostate;

  // The renderer, once the component has rendered.
  const std::optional<dore::Entity<TextInputRenderer>>& renderer() const { return renderer_; }
  // Draws into `renderer` in place of the one kept under the input's id: for an owner that must
  // reach the text itself (a form whose Reset empties its field).
  void bind_renderer(dore::Entity<TextInputRenderer> renderer) { renderer_ = std::move(renderer); }

  std::optional<dore::ElementId> id() const {
    return dore::ElementId::name(dore::SharedString::from_static(C::kTypeName));
  }
  std::pair<dore::LayoutNodeId, RequestLayoutState> request_layout(const std::optional<dore::UniqueElementId>&,
                                                                   dore::Window& window, dore::App& app) {
    dore::AnyElement inner = render(window, app);
    dore::LayoutNodeId layout = inner.request_layout(window, app);
    return {layout, std::move(inner)};
  }
  PrepaintState prepaint(const std::optional<dore::UniqueElementId>&, dore::Bounds<dore::Pixels>,
                         RequestLayoutState& inner, dore::Window& window, dore::App& app) {
    inner.prepaint(window, app);
    return {};
  }
  void paint(const std::optional<dore::UniqueElementId>&, dore::Bounds<dore::Pixels>, RequestLayoutState& inner,
             PrepaintState&, dore::Window& window, dore::App& app) {
    inner.paint(window, app);
  }

 private:
  dore::AnyElement render(dore::Window& window, dore::App& app) {
    C& self = static_cast<C&>(*this);
    TextInput& input = self.input();
    compute_text_style(input, window);
    if (!renderer_) {
      if (!input.div || !input.div->id()) vara::panic("text input should have an element id");
      renderer_ = input_renderer(*input.div->id(), window, app);
    }
    DivRefiner refiner = self.refiner(renderer_->downgrade());
    app.update(*renderer_, [&](TextInputRenderer& r, dore::Context<TextInputRenderer>&) {
      r.set_text_input(std::move(input), app);
      r.div_refiner = std::move(refiner);
    });
    return dore::AnyView::from(*renderer_).into_any_element();
  }

  std::optional<dore::Entity<TextInputRenderer>> renderer_;
};

}  // namespace headless::text_input
