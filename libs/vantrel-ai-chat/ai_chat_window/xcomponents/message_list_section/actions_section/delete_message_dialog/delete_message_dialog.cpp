#include "vantrel-ai-chat/ai_chat_window/xcomponents/message_list_section/actions_section/delete_message_dialog/delete_message_dialog.h"

#include <memory>
#include <utility>

#include "brennet/components/dialog/dialog_content.h"
#include "dore/span/span.h"
#include "headless/components/dialog/dialog_content.h"
#include "headless/components/popover/popover_root.h"
#include "vantrel-ai-chat/ai_chat_window/xcomponents/xstyle/xstyle.h"
#include "vantrel-ai-chat/xmodels/message/message.h"
#include "vantrel-ui/components/popover/close_buttons.h"
#include "xlog/log/log.h"

namespace vantrel_ai_chat::ai_chat_window {

namespace {

using headless::dialog::DialogContent;
using headless::dialog::DialogContentState;

constexpr std::string_view kTarget =
    "vantrel_ai_chat::ai_chat_window::xcomponents::message_list_section::xcomponents::actions_section::xcomponents::"
    "delete_message_dialog";

}  // namespace

void confirm_delete_message(dore::App& app, const dore::Entity<vid_irid::AIChatWindowState>& state,
                            std::int64_t thread_id, std::int64_t message_id) {
  XLOG_DEBUG(kTarget, "message_id={}", message_id);
  const vid_irid::AIChatWindowState& s = state.read(app);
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
      headless::popover::PopoverRoot<DialogContent>::new_center()
          .element_id(dore::ElementId::name(dore::SharedString::from_static("DeleteMessageDialog")))
          .trigger(std::move(trigger))
          .content(
              [state, thread_id, message_id](dore::Window&,
                                             dore::App& app) -> std::optional<dore::Entity<DialogContent>> {
                auto popover = headless::popover::PopoverContentState::create(app);
                auto dialog = std::make_shared<DialogContentState>();
                dialog->width = dore::RelativeLength::pixels(400);
                dialog->body = std::make_shared<const DialogContentState::Body>(
                    [popover, state, thread_id, message_id](dore::Window&, dore::App&) {
                      auto remove = vantrel_ui::button::Button::create()
                                        .color_variant(theme::ColorVariant::Danger)
                                        .label(dore::SharedString::from_static("Delete"))
                                        .on_click([popover, state, thread_id, message_id](
                                                      const dore::ClickEvent&, dore::Window&, dore::App& app) {
                                          confirm_delete_message(app, state, thread_id, message_id);
                                          if (auto renderer = popover->content_renderer().upgrade()) {
                                            headless::popover::emit_popover_dismiss(*renderer, app);
                                          }
                                        });
                      dore::Div actions = xstyle::styled([](dore::StyleRefinement& st) {
                        xstyle::row(st);
                        st.justify_content = dore::AlignContent::End;
                        xstyle::gap_px(st, 8);
                      });
                      dore::Div column = xstyle::styled([](dore::StyleRefinement& st) {
                        xstyle::column(st);
                        xstyle::gap(st, dore::RelativeLength::rems(1));
                      });
                      return dore::into_any_element(
                          std::move(column)
                              .child(dore::Span(dore::SharedString::from_static("Delete message")))
                              .child(dore::Span(
                                  dore::SharedString::from_static("Are you sure you want to delete the message?")))
                              .child(std::move(actions)
                                         .child(vantrel_ui::popover::cancel_button(popover))
                                         .child(std::move(remove))));
                    });
                return DialogContent::create(dialog, popover, app);
              },
              &brennet::dialog::dialog_view));
}

}  // namespace vantrel_ai_chat::ai_chat_window
