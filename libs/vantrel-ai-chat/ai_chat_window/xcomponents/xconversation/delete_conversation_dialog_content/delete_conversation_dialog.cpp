#include "vantrel-ai-chat/ai_chat_window/xcomponents/xconversation/delete_conversation_dialog_content/delete_conversation_dialog.h"

#include <memory>
#include <utility>

#include "theme/theme/theme.h"
#include "vantrel-ai-chat/ai_chat_window/xcomponents/xconversation/delete_conversation_dialog_content/confirm_delete_conversation.h"
#include "vantrel-ui/components/button/button.h"
#include "vantrel-ui/components/dialog/dialog_content.h"

namespace vantrel_ai_chat::ai_chat_window::xconversation {

namespace {

using headless::dialog::DialogContent;
using headless::dialog::DialogContentState;
using headless::popover::SharedPopoverContentState;

dore::AnyElement delete_conversation_dialog_content(const SharedPopoverContentState& popover,
                                                    const dore::Entity<vid_irid::AIChatWindowState>& state,
                                                    std::int64_t conversation_id, const theme::Theme& theme) {
  auto confirm =
      vantrel_ui::button::Button::create()
          .element_id(dore::ElementId::name(dore::SharedString::from_static("ConfirmDeleteConversation")))
          .color_variant(theme::ColorVariant::Danger)
          .label(dore::SharedString::from_static("Delete"))
          .on_click([popover, state, conversation_id](const dore::ClickEvent&, dore::Window&, dore::App& app) {
            if (auto renderer = popover->content_renderer().upgrade())
              headless::popover::emit_popover_dismiss(*renderer, app);
            confirm_delete_conversation(app, state, conversation_id);
          });
  return vantrel_ui::dialog::confirmation_body(
      dore::SharedString::from_static("Delete conversation"),
      dore::SharedString::from_static("Are you sure you want to delete the conversation?"), std::move(confirm),
      popover, theme);
}

}  // namespace

dore::Entity<DialogContent> build_delete_conversation_dialog(dore::App& app,
                                                             const dore::Entity<vid_irid::AIChatWindowState>& state,
                                                             std::int64_t conversation_id) {
  auto dialog_state = vantrel_ui::dialog::dialog_content_state();
  dialog_state->width = dore::RelativeLength::pixels(450);
  dore::Entity<DialogContent> dialog = vantrel_ui::dialog::create_dialog_content(dialog_state, app);
  dialog_state->body = std::make_shared<const DialogContentState::Body>(
      [popover = dialog.read(app).popover_content_state(), state, conversation_id](dore::Window&, dore::App& app) {
        return delete_conversation_dialog_content(popover, state, conversation_id, theme::Theme::global(app));
      });
  return dialog;
}

}  // namespace vantrel_ai_chat::ai_chat_window::xconversation
