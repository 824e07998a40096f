/*
 * Completes the builders in place, then moves the inner rich text out, so rendering consumes it.
 */
#include "brennet/components/rich_text/rich_text.h"

namespace brennet::rich_text {

dore::AnyElement RichText::render(dore::Window&, dore::App&) {
  complete_builders(inner.builders);
  return dore::into_any_element(std::move(inner));
}

}  // namespace brennet::rich_text
