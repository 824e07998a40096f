/*
 * Builds a confirmation dialog around a trigger button and carries out the deletion once it is
 * confirmed. The content callback creates the dialog and gives it a body; the body's Delete button
 * calls confirm_delete_message and then dismisses the popover. The callbacks run after
 * delete_message_dialog has returned, so they hold the window state entity and both ids by value.
 */
#include "vantrel-ai-chat/ai_chat_window/xcomponents/message_list_section/actions_section/delete_message_dialog/delete_message_dialog.h"

#include <memory>
#include <utility>

#include "theme/theme/theme.h"
#include "vantrel-ai-chat/xmodels/message/message.h"
#include "vantrel-ui/components/dialog/dialog_content.h"
#include "xlog/log/log.h"

namespace vantrel_ai_chat::ai_chat_window {

namespace {

using headless::dialog::DialogContent;
using headless::dialog::DialogContentState;

constexpr std::string_view kTarget =
    "vantrel_ai_chat::ai_chat_window::xcomponents::message_list_section::xcomponents::actions_section::xcomponents::"
    "delete_message_dialog";

}  // namespace

// The order matters: the generation task is taken out and destroyed before the message is deleted,
// so the task is no longer there to work on a message that is being removed.
void confirm_delete_message(dore::App& app, const dore::Entity<vid_irid::AIChatWindowState>& state,
                            std::int64_t thread_id, std::int64_t message_id) {
  XLOG_DEBUG(kTarget, "message_id={}", message_id);
  const vid_irid::AIChatWindowState& s = state.read(app);
  // The lambda returns what take_for_stop hands out, which lets the task outlive the update and be
  // destroyed by the reset below instead of inside it.
  auto task = app.update(s.message_task_manager,
                         [&](vid_irid::MessageTaskManager& manager, dore::Context<vid_irid::MessageTaskManager>&) {
                           return manager.take_for_stop(message_id);
                         });
  // Dropped outside the manager's update: cancelling runs the chain's destructors.
  task.reset();
  xmodels::message::delete_message(app, s.models(), thread_id, message_id);
}

dore::AnyElement delete_message_dialog(vantrel_ui::button::Button trigger,
                                       const dore::Entity<vid_irid::AIChatWindowState>& state, std::int64_t thread_id,
                                       std::int64_t message_id) {
  return dore::into_any_element(
      vantrel_ui::dialog::dialog_popover_root()
          .element_id(dore::ElementId::name(dore::SharedString::from_static("DeleteMessageDialog")))
          .trigger(std::move(trigger))
          .content(
              [state, thread_id, message_id](dore::Window&,
                                             dore::App& app) -> std::optional<dore::Entity<DialogContent>> {
                auto dialog_state = vantrel_ui::dialog::dialog_content_state();
                dialog_state->width = dore::RelativeLength::pixels(400);
                dore::Entity<DialogContent> dialog = vantrel_ui::dialog::create_dialog_content(dialog_state, app);
                // The body is set after create_dialog_content because it captures the popover
                // state, which can only be read from the finished dialog. It still reaches the
                // dialog, since dialog_state is the handle the dialog was created with.
                dialog_state->body = std::make_shared<const DialogContentState::Body>(
                    [popover = dialog.read(app).popover_content_state(), state, thread_id, message_id](dore::Window&,
                                                                                                       dore::App& app) {
                      auto remove = vantrel_ui::button::Button::create()
                                        .color_variant(theme::ColorVariant::Danger)
                                        .label(dore::SharedString::from_static("Delete"))
                                        .on_click([popover, state, thread_id, message_id](
                                                      const dore::ClickEvent&, dore::Window&, dore::App& app) {
                                          // Deletes before dismissing, and looks at no result, so
                                          // nothing that happens to the deletion keeps the dialog
                                          // open.
                                          confirm_delete_message(app, state, thread_id, message_id);
                                          // The renderer is held weakly and may be gone by now;
                                          // then there is nothing to dismiss and the deletion
                                          // stands.
                                          if (auto renderer = popover->content_renderer().upgrade()) {
                                            headless::popover::emit_popover_dismiss(*renderer, app);
                                          }
                                        });
                      // The same popover state goes to the confirmation body, so its other
                      // controls act on the popover that Delete dismisses.
                      return vantrel_ui::dialog::confirmation_body(
                          dore::SharedString::from_static("Delete message"),
                          dore::SharedString::from_static("Are you sure you want to delete the message?"),
                          std::move(remove), popover, theme::Theme::global(app));
                    });
                return dialog;
              },
              &vantrel_ui::dialog::dialog_view));
}

}  // namespace vantrel_ai_chat::ai_chat_window
