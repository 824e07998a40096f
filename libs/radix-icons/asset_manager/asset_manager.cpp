/*
 * Turns an icon into its asset path, and that path into an svg element or a type-erased element;
 * the element builders go through radix_icon_path, so names are formed once.
 */
#include "radix-icons/asset_manager/asset_manager.h"

#include "assets/sets/radix_icons.h"
#include "dore/element/drawable.h"

namespace radix_icons {

const assets::AssetTable& radix_icon_assets() { return assets::sets::radix_icons(); }

std::string radix_icon_path(RadixIcon icon) { return "radix-icons/" + std::string(file_name(icon)) + ".svg"; }

dore::Svg radix_icon_svg(RadixIcon icon) { return dore::svg().path(dore::SharedString(radix_icon_path(icon))); }

dore::AnyElement radix_icon_element(RadixIcon icon) { return dore::into_any_element(radix_icon_svg(icon)); }

}  // namespace radix_icons
