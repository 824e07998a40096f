// The application's own icons: the marks of the AI providers and of the Ai, Claude and Gemini
// families (monograms in a rounded square), the model modalities (text, image, audio, video, and
// the arrow between input and output) and the reasoning-effort levels, as 24 by 24 SVG files in
// "currentColor" packed into the program under "ai-icons/". An icon element draws its file in the
// text colour in force; the holder sizes it. Nothing is cached here.
#pragma once

#include <string>

#include "ai-icons/asset_manager/ai_icon.h"
#include "assets/table/asset_table.h"
#include "dore/element/any_element.h"
#include "dore/svg/svg_element.h"

namespace ai_icons {

// The packed files, by asset path ("ai-icons/x.svg").
const assets::AssetTable& ai_icon_assets();

// "ai-icons/" + the icon's file name + ".svg".
std::string ai_icon_path(AiIcon icon);
// An svg element of the icon's path, with no id, style or transformation.
dore::Svg ai_icon_svg(AiIcon icon);
// The same as an element, ready to be added as a child.
dore::AnyElement ai_icon_element(AiIcon icon);

}  // namespace ai_icons
