// Reading an HTML element's attributes as the rich text's HTML blocks need them.
#pragma once

#include <optional>
#include <string_view>

#include <gumbo.h>

#include "dore/geometry/length.h"
#include "dore/shared_string/shared_string.h"

namespace headless::rich_text {

// The value of the first attribute named `name`, as written (not trimmed); none without one.
std::optional<dore::SharedString> xattribute(const GumboVector& attributes, std::string_view name);

// A width or height attribute: "50%" is half the parent's size, "140" and "140px" are pixels;
// anything else (or a value that is not a finite number) gives no length.
std::optional<dore::Length> length_from_attribute(const std::optional<dore::SharedString>& value);

}  // namespace headless::rich_text
