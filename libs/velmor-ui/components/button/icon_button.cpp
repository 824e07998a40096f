#include "velmor-ui/components/button/icon_button.h"

#include "headless/components/xhelper/style_list.h"
#include "lucide-icons/asset_manager/asset_manager.h"
#include "velmor-ui/components/button/button.h"

namespace velmor_ui::button {

headless::button::Button icon_button(headless::button::Button record, lucide_icons::LucideIcon icon,
                                     const dore::StyleRefinement& extra, const theme::Theme& theme) {
  dore::Svg svg = lucide_icons::lucide_icon_svg(icon);
  // An svg element without a size is laid out at zero size and draws nothing.
  const float size = text_size(record.settings.size, theme).value;
  svg.style().size.width = svg.style().size.height = dore::Length::pixels(size);
  record.children.push_back(dore::into_any_element(std::move(svg)));
  // The earlier step of a list wins, so the extra refinement goes in before the look.
  headless::append_step(record.style, extra);
  return render(std::move(record), theme);
}

}  // namespace velmor_ui::button
