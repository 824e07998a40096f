// The Tabler icon catalogue, the icons of the application's own windows and of the UI kit: one
// `TablerIcon` per SVG file of the set (the published outline icons, and the filled "bookmark",
// "ghost", "player-stop" and "star" as "bookmark-filled" and so on), packed into the program under
// "tabler-icons/". An icon element draws its file in the text colour in force; the holder sizes it.
// Each call builds a new path and element: nothing is cached here (the sprite atlas caches the
// rasterised icon).
#pragma once

#include <string>

#include "assets/table/asset_table.h"
#include "dore/element/any_element.h"
#include "dore/svg/svg_element.h"
#include "tabler-icons/asset_manager/tabler_icon.h"

namespace tabler_icons {

// The packed files, by asset path ("tabler-icons/x.svg").
const assets::AssetTable& tabler_icon_assets();

// "tabler-icons/" + the icon's file name + ".svg".
std::string tabler_icon_path(TablerIcon icon);
// An svg element of the icon's path, with no id, style or transformation.
dore::Svg tabler_icon_svg(TablerIcon icon);
// The same as an element, ready to be added as a child.
dore::AnyElement tabler_icon_element(TablerIcon icon);

}  // namespace tabler_icons
