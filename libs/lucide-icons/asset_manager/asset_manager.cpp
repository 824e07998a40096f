/*
 * Turns an icon into its asset path, and that path into an svg element or a type-erased element;
 * the element builders rest on lucide_icon_path, so the naming rule lives in one place.
 */
#include "lucide-icons/asset_manager/asset_manager.h"

#include "assets/sets/lucide_icons.h"
#include "dore/element/drawable.h"

namespace lucide_icons {

const assets::AssetTable& lucide_icon_assets() { return assets::sets::lucide_icons(); }

std::string lucide_icon_path(LucideIcon icon) { return "lucide-icons/" + std::string(file_name(icon)) + ".svg"; }

dore::Svg lucide_icon_svg(LucideIcon icon) { return dore::svg().path(dore::SharedString(lucide_icon_path(icon))); }

dore::AnyElement lucide_icon_element(LucideIcon icon) { return dore::into_any_element(lucide_icon_svg(icon)); }

}  // namespace lucide_icons
