/*
 * Derives each icon's asset path from its file name, and builds the svg and then the element from
 * that string, so a changed prefix or suffix reaches them all.
 */
#include "tabler-icons/asset_manager/asset_manager.h"

#include "assets/sets/tabler_icons.h"
#include "dore/element/drawable.h"

namespace tabler_icons {

const assets::AssetTable& tabler_icon_assets() { return assets::sets::tabler_icons(); }

std::string tabler_icon_path(TablerIcon icon) { return "tabler-icons/" + std::string(file_name(icon)) + ".svg"; }

dore::Svg tabler_icon_svg(TablerIcon icon) { return dore::svg().path(dore::SharedString(tabler_icon_path(icon))); }

dore::AnyElement tabler_icon_element(TablerIcon icon) { return dore::into_any_element(tabler_icon_svg(icon)); }

}  // namespace tabler_icons
