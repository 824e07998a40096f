/*
 * Hands back the caller's button with a copy icon, a tooltip and a click handler that owns the
 * Markdown, so the text copied is the one given when the button was built.
 */
#include "vantrel-ai-chat/ai_chat_window/xcomponents/message_list_section/actions_section/copy_message_button/copy_message_button.h"

#include <string>
#include <utility>

#include "headless/components/tooltip/tooltip.h"
#include "vantrel-ai-chat/ai_chat_window/xcomponents/message_list_section/actions_section/action_icon/action_icon.h"

namespace vantrel_ai_chat::ai_chat_window {

void copy_message(dore::App& app, const vara::SharedString& markdown) {
  // The view is copied into a std::string of its own, so the clipboard entry does not borrow from
  // markdown.
  app.write_to_clipboard(dore::ClipboardItem::new_string(std::string(markdown.view())));
}

vantrel_ui::button::Button copy_message_button(vantrel_ui::button::Button button,
                                               std::optional<vara::SharedString> markdown) {
  // Taken before markdown is moved into the click handler, so the flag never rests on a moved-from
  // optional.
  const bool disabled = !markdown.has_value();
  return std::move(button)
      .child(action_icon(tabler_icons::TablerIcon::Copy))
      .disabled(disabled)
      .tooltip([](dore::Window&, dore::App& app) {
        return headless::tooltip::Tooltip::view(headless::tooltip::Tooltip::new_text("Copy", app));
      })
      .on_click([markdown = std::move(markdown)](const dore::ClickEvent&, dore::Window&, dore::App& app) {
        if (markdown) copy_message(app, *markdown);
      });
}

}  // namespace vantrel_ai_chat::ai_chat_window
