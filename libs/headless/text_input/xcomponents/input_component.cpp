/*
 * Finds or creates the renderer entity of an input under a key built from the window's element
 * stack and the input's id. Neighbouring scopes that name the same component in different
 * libraries are merged first, so both nestings lead to the same state.
 */
#include "headless/text_input/xcomponents/input_component.h"

#include <vector>

namespace headless::text_input {

namespace {

// "brennet::components::text_field::text_field::TextField" -> "components::text_field::...";
// empty for a name that is not a component's scope.
std::string_view component_path(const dore::ElementId& id) {
  const auto* name = std::get_if<dore::ElementId::Name>(&id.value());
  if (!name) return {};
  std::string_view text = name->name.view();
  std::size_t library_end = text.find("::");
  if (library_end == std::string_view::npos) return {};
  std::string_view rest = text.substr(library_end + 2);
  // In "brennet::components::..." the first "::" is at 7, so the path is read from 9.
  return rest.starts_with("components::") ? rest : std::string_view{};
}

}  // namespace

std::vector<dore::ElementId> shared_input_scope(std::span<const dore::ElementId> stack) {
  std::vector<dore::ElementId> path;
  path.reserve(stack.size());
  std::string_view previous;
  for (const dore::ElementId& id : stack) {
    std::string_view component = component_path(id);
    // Only a direct repeat is dropped. The empty check keeps successive ids that aren't component
    // scopes from being merged.
    if (!component.empty() && component == previous) continue;
    previous = component;
    path.push_back(id);
  }
  return path;
}

dore::Entity<TextInputRenderer> input_renderer(const dore::ElementId& input_id, dore::Window& window, dore::App& app) {
  std::vector<dore::ElementId> path = shared_input_scope(window.element_id_stack());
  path.push_back(dore::ElementId::named_child(input_id, dore::SharedString::from_static("renderer")));
  dore::UniqueElementId key(path);
  return window.with_element_state<dore::Entity<TextInputRenderer>>(
      key, [&](std::optional<dore::Entity<TextInputRenderer>> state, dore::Window& window) {
        dore::Entity<TextInputRenderer> entity =
            state ? std::move(*state) : TextInputRenderer::create(key, window, app);
        // One handle goes back into the element state, the other to the caller.
        return std::pair{entity, entity};
      });
}

}  // namespace headless::text_input
