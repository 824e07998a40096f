// The geometry both styled sets give a menu: the row box of an item, the list's padding and a
// separator's line, by the menu's size (0 to 2; larger sizes draw as 2). `spacing` is the theme's
// spacing scale (4, 8, 12, 16, 24, 32, 40 ... at scaling 1).
#pragma once

#include <array>
#include <cstdint>

#include "dore/geometry/units.h"
#include "dore/style/style.h"

namespace headless::menu {

using Spacing = std::array<dore::Pixels, 9>;

// A flex row, items centred, content at the start; 24, 32 or 40 high with side padding 8, 12
// or 16.
dore::StyleRefinement menu_item_box(std::uint8_t size, const Spacing& spacing);
// The row's height.
dore::Pixels menu_item_height(std::uint8_t size, const Spacing& spacing);
// Padding on all sides: 4 for size 0, 8 above.
dore::StyleRefinement menu_content_list_padding(std::uint8_t size, const Spacing& spacing);
// A 1 px line with margins of 8 above and below and 8 (12 for size 2) at the sides.
dore::StyleRefinement menu_separator(std::uint8_t size, const Spacing& spacing);

}  // namespace headless::menu
