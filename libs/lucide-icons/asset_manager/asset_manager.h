// The Lucide icon catalogue, the icons of the Velmor UI set (check marks, chevrons, the copy and
// player buttons, the theme's icon slots): one `LucideIcon` per SVG file of the published set,
// packed into the program under "lucide-icons/". An icon element draws its file in the text
// colour in force; the holder sizes it. Each call builds a new path and element: nothing is
// cached here (the sprite atlas caches the rasterised icon).
#pragma once

#include <string>

#include "assets/table/asset_table.h"
#include "dore/element/any_element.h"
#include "dore/svg/svg_element.h"
#include "lucide-icons/asset_manager/lucide_icon.h"

namespace lucide_icons {

// The packed files, by asset path ("lucide-icons/x.svg").
const assets::AssetTable& lucide_icon_assets();

// "lucide-icons/" + the icon's file name + ".svg".
std::string lucide_icon_path(LucideIcon icon);
// An svg element of the icon's path, with no id, style or transformation.
dore::Svg lucide_icon_svg(LucideIcon icon);
// The same as an element, ready to be added as a child.
dore::AnyElement lucide_icon_element(LucideIcon icon);

}  // namespace lucide_icons
