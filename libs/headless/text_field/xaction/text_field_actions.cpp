#include "headless/text_field/text_field.h"
#include "headless/text_input/xaction/action_listener.h"
#include "headless/text_input/xaction/text_input_actions.h"

namespace headless::text_field {

text_input::DivRefiner TextField::refiner(dore::WeakEntity<text_input::TextInputRenderer> renderer) const {
  return [renderer = std::move(renderer)](dore::Div div) {
    return text_input::on_renderer_action<text_input::Paste>(
        std::move(div), renderer, "headless::components::text_field::xaction::text_field_actions", "paste",
        [](text_input::TextInputRenderer& r, dore::Window& window, dore::App& app) {
          std::optional<dore::ClipboardItem> item = app.read_from_clipboard();
          if (!item) return;
          // One line: every line feed becomes a space (carriage returns stay).
          std::string text = item->text().value_or("");
          for (char& c : text) {
            if (c == '\n') c = ' ';
          }
          r.replace_bytes(std::nullopt, text, window, app);
        });
  };
}

}  // namespace headless::text_field
