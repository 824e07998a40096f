// The Radix icon catalogue, the icons of the Brennet set in the roles Lucide plays for Velmor UI:
// one `RadixIcon` per icon of the published set, written out as a 15 by 15 SVG file at build time
// and packed into the program under "radix-icons/". An icon element draws its file in the text
// colour in force; the holder sizes it. Each call builds a new path and element: nothing is
// cached here (the sprite atlas caches the rasterised icon).
#pragma once

#include <string>

#include "assets/table/asset_table.h"
#include "dore/element/any_element.h"
#include "dore/svg/svg_element.h"
#include "radix-icons/asset_manager/radix_icon.h"

namespace radix_icons {

// The packed files, by asset path ("radix-icons/x.svg").
const assets::AssetTable& radix_icon_assets();

// "radix-icons/" + the icon's file name + ".svg".
std::string radix_icon_path(RadixIcon icon);
// An svg element of the icon's path, with no id, style or transformation.
dore::Svg radix_icon_svg(RadixIcon icon);
// The same as an element, ready to be added as a child.
dore::AnyElement radix_icon_element(RadixIcon icon);

}  // namespace radix_icons
