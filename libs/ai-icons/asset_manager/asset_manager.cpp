/*
 * Derives each form of an icon from the one before, file name to path to svg to element, so a
 * change to the path format reaches them all.
 */
#include "ai-icons/asset_manager/asset_manager.h"

#include "assets/sets/ai_icons.h"
#include "dore/element/drawable.h"

namespace ai_icons {

const assets::AssetTable& ai_icon_assets() { return assets::sets::ai_icons(); }

std::string ai_icon_path(AiIcon icon) { return "ai-icons/" + std::string(file_name(icon)) + ".svg"; }

dore::Svg ai_icon_svg(AiIcon icon) { return dore::svg().path(dore::SharedString(ai_icon_path(icon))); }

dore::AnyElement ai_icon_element(AiIcon icon) { return dore::into_any_element(ai_icon_svg(icon)); }

}  // namespace ai_icons
