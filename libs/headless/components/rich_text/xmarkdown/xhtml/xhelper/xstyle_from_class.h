// The utility classes an HTML element of a rich text may carry, turned into its style: position,
// display, rounded corners, item alignment, gap, padding, border widths and bracketed sizes
// ("w-[140px]", "max-w-[80%]"), and the object fit of images. Each rule searches the whole class
// text for every match, left to right (so "gap-2" also sets the padding of "p-2"); within a rule
// the last match wins. The expressions are compiled once per process.
#pragma once

#include <optional>

#include "dore/shared_string/shared_string.h"
#include "dore/style/style.h"
#include "headless/components/rich_text/rich_text_markup/rich_text_markup.h"

namespace headless::rich_text {

// The default (empty) refinement without a class.
dore::StyleRefinement xstyle_from_class(const std::optional<dore::SharedString>& class_name);

// "object-contain", "object-cover", "object-fill", "object-none" or "object-scale-down" as a whole
// word; None otherwise.
ObjectFit xobject_fit_from_class(const std::optional<dore::SharedString>& class_name);

}  // namespace headless::rich_text
