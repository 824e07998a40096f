#include "velmor-ui/components/button/icon_button.h"

#include <string>

#include "headless/components/xhelper/style_list.h"
#include "theme/icons/icon_slots.h"
#include "velmor-ui/components/button/button.h"

namespace velmor_ui::button {

std::string lucide_icon_path(std::string_view name) {
  return std::string(theme::icon_folder(theme::ThemeVariant::VelmorUI)) + theme::kebab_case(name) + ".svg";
}

headless::button::Button icon_button(headless::button::Button record, std::string_view icon,
                                     const dore::StyleRefinement& extra, const theme::Theme& theme) {
  record.children.push_back(dore::into_any_element(dore::svg().path(dore::SharedString(lucide_icon_path(icon)))));
  // The earlier step of a list wins, so the extra refinement goes in before the look.
  headless::append_step(record.style, extra);
  return render(std::move(record), theme);
}

}  // namespace velmor_ui::button
