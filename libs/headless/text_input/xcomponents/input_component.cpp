#include "headless/text_input/xcomponents/input_component.h"

namespace headless::text_input {

dore::Entity<TextInputRenderer> input_renderer(const dore::ElementId& input_id, dore::Window& window, dore::App& app) {
  dore::ElementId key = dore::ElementId::named_child(input_id, dore::SharedString::from_static("renderer"));
  return window.with_element_id(key, [&](std::optional<dore::UniqueElementId> unique) {
    return window.with_element_state<dore::Entity<TextInputRenderer>>(
        *unique, [&](std::optional<dore::Entity<TextInputRenderer>> state, dore::Window& window) {
          dore::Entity<TextInputRenderer> entity =
              state ? std::move(*state) : TextInputRenderer::create(*unique, window, app);
          return std::pair{entity, entity};
        });
  });
}

}  // namespace headless::text_input
