// The Brennet icon constructor: the svg element of an icon of the Brennet set, addressed by its
// name ("ChevronDown" draws "radix-icons/chevron-down.svg"). The icon takes the text colour of
// where it is drawn.
#pragma once

#include <string>
#include <string_view>

#include "dore/svg/svg_element.h"
#include "headless/components/button/button.h"

namespace brennet::icon {

// "radix-icons/" followed by the name in kebab case and ".svg".
std::string radix_icon_path(std::string_view name);
dore::Svg radix_icon(std::string_view name);
// The record with the icon appended as its last child.
headless::button::Button button_with_icon_child(headless::button::Button record, std::string_view name);

}  // namespace brennet::icon
