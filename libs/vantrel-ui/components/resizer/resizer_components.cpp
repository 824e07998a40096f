/*
 * Installs one shared callable as the global resizer hook; each call takes a divider line, fills
 * it with the global theme's border colour and hands the same line back.
 */
#include "vantrel-ui/components/resizer/resizer_components.h"

#include <memory>
#include <utility>

#include "theme/theme/theme.h"

namespace vantrel_ui::resizer {

headless::resizer::HandleStyle handle_style() {
  return std::make_shared<const headless::resizer::HandleStyle::element_type>(
      [](dore::Div line, dore::Window&, dore::App& app) {
        return std::move(line).bg(theme::Theme::global(app).border_color());
      });
}

void install_resizer_components(dore::App& app) {
  app.global_mut<headless::resizer::ResizerComponents>().handle_style = handle_style();
}

}  // namespace vantrel_ui::resizer
