// The icon of a message's action button: the Tabler icon, 1 rem square, in the button's text colour.
#pragma once

#include "dore/svg/svg_element.h"
#include "tabler-icons/asset_manager/asset_manager.h"

namespace vantrel_ai_chat::ai_chat_window {

inline dore::Svg action_icon(tabler_icons::TablerIcon icon) {
  dore::Svg svg = tabler_icons::tabler_icon_svg(icon);
  svg.style().size.width = dore::Length::rems(1);
  svg.style().size.height = dore::Length::rems(1);
  svg.style().flex_shrink = 0.0f;
  return svg;
}

}  // namespace vantrel_ai_chat::ai_chat_window
