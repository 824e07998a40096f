// Text as an element: every string form becomes a Span with no style runs and no children.

#include "dore/span/span.h"

namespace dore {

AnyElement into_any_element(SharedString text) { return into_any_element(Span(std::move(text))); }
AnyElement into_any_element(std::string text) { return into_any_element(SharedString(text)); }
AnyElement into_any_element(std::string_view text) { return into_any_element(SharedString(text)); }
AnyElement into_any_element(const char* text) { return into_any_element(SharedString(text)); }

}  // namespace dore
