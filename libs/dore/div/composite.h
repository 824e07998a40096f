// Phases of child elements run by composite elements: a child prepainted or painted under an
// element id `Name` of its own (so that its state is kept per name), and a children array
// prepainted in order. Main thread only, inside the frame cycle.
#pragma once

#include <span>

#include "dore/element/any_element.h"
#include "dore/shared_string/shared_string.h"

namespace dore {

class App;
class Window;

// Pushes the id `Name(name)` around the element's prepaint or paint.
void prepaint_element_with_id(AnyElement& element, SharedString name, Window& window, App& app);
void paint_element_with_id(AnyElement& element, SharedString name, Window& window, App& app);

// Prepaints every child in order; the focus handles they return are dropped.
void prepaint_children(std::span<AnyElement> children, Window& window, App& app);

}  // namespace dore
