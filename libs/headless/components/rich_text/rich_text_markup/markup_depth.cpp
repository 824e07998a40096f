/*
 * Finds the nesting depth in one pass over the list; kinds are not matched, only counted.
 */
#include "headless/components/rich_text/rich_text_markup/markup_depth.h"

#include <algorithm>

namespace headless::rich_text {

std::size_t markup_depth(const RichTextMarkups& markups) {
  std::size_t depth = 0;
  std::size_t deepest = 0;
  for (const RichTextMarkup& markup : markups) {
    if (std::holds_alternative<Tag>(markup)) deepest = std::max(deepest, ++depth);
    // An end with no tag open is skipped, as the unsigned count would wrap.
    if (std::holds_alternative<TagEnd>(markup) && depth > 0) --depth;
  }
  return deepest;
}

}  // namespace headless::rich_text
