/*
 * Completes the rich text's builders, then moves it into an element, giving up `inner`.
 */
#include "velmor-ui/components/rich_text/rich_text.h"

namespace velmor_ui::rich_text {

dore::AnyElement RichText::render(dore::Window&, dore::App&) {
  complete_builders(inner.builders);
  return dore::into_any_element(std::move(inner));
}

}  // namespace velmor_ui::rich_text
