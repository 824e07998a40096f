/*
 * Scopes a child's prepaint or paint under a named element id, and runs prepaint over a span of
 * children.
 */
#include "dore/div/composite.h"

#include "dore/window/window.h"

namespace dore {

void prepaint_element_with_id(AnyElement& element, SharedString name, Window& window, App& app) {
  window.with_element_id(ElementId::name(std::move(name)),
                         [&](const std::optional<UniqueElementId>&) { element.prepaint(window, app); });
}

// Has to be given the same name as in prepaint, or the child would run under a different id in the
// two phases.
void paint_element_with_id(AnyElement& element, SharedString name, Window& window, App& app) {
  window.with_element_id(ElementId::name(std::move(name)),
                         [&](const std::optional<UniqueElementId>&) { element.paint(window, app); });
}

void prepaint_children(std::span<AnyElement> children, Window& window, App& app) {
  for (AnyElement& child : children) child.prepaint(window, app);
}

}  // namespace dore
