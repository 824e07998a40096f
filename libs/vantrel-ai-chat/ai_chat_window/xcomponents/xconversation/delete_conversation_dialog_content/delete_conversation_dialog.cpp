#include "vantrel-ai-chat/ai_chat_window/xcomponents/xconversation/delete_conversation_dialog_content/delete_conversation_dialog.h"

#include <memory>
#include <utility>

#include "brennet/components/section/section_styles.h"
#include "dore/span/span.h"
#include "theme/theme/theme.h"
#include "vantrel-ai-chat/ai_chat_window/xcomponents/xconversation/delete_conversation_dialog_content/confirm_delete_conversation.h"
#include "vantrel-ai-chat/ai_chat_window/xcomponents/xstyle/xstyle.h"
#include "vantrel-ui/components/button/button.h"
#include "vantrel-ui/components/popover/close_buttons.h"

namespace vantrel_ai_chat::ai_chat_window::xconversation {

namespace {

using headless::dialog::DialogContent;
using headless::dialog::DialogContentState;
using headless::popover::SharedPopoverContentState;

dore::AnyElement delete_conversation_dialog_content(const SharedPopoverContentState& popover,
                                                    const dore::Entity<vid_irid::AIChatWindowState>& state,
                                                    std::int64_t conversation_id, const theme::Theme& theme) {
  dore::Div title = dore::div();
  title = std::move(title).child(dore::Span(dore::SharedString::from_static("Delete conversation")));
  dore::Div question = xstyle::styled([](dore::StyleRefinement& st) { st.margin.bottom = dore::Length::pixels(16); });
  question = std::move(question).child(
      dore::Span(dore::SharedString::from_static("Are you sure you want to delete the conversation?")));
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
  dore::Div actions = xstyle::styled([](dore::StyleRefinement& st) {
    xstyle::row(st);
    st.justify_content = dore::AlignContent::End;
    xstyle::gap_px(st, xstyle::kSpacing);
  });
  actions = std::move(actions).child(vantrel_ui::popover::cancel_button(popover)).child(std::move(confirm));
  dore::Div column = xstyle::styled([](dore::StyleRefinement& st) { xstyle::column(st); });
  return dore::into_any_element(std::move(column)
                                    .child(brennet::section::dialog_top_section(std::move(title), theme))
                                    .child(std::move(question))
                                    .child(std::move(actions)));
}

}  // namespace

dore::Entity<DialogContent> build_delete_conversation_dialog(dore::App& app,
                                                             const dore::Entity<vid_irid::AIChatWindowState>& state,
                                                             std::int64_t conversation_id) {
  auto popover = headless::popover::PopoverContentState::create(app);
  auto dialog_state = std::make_shared<DialogContentState>();
  dialog_state->width = dore::RelativeLength::pixels(450);
  dialog_state->body = std::make_shared<const DialogContentState::Body>(
      [popover, state, conversation_id](dore::Window&, dore::App& app) {
        return delete_conversation_dialog_content(popover, state, conversation_id, theme::Theme::global(app));
      });
  return DialogContent::create(std::move(dialog_state), std::move(popover), app);
}

}  // namespace vantrel_ai_chat::ai_chat_window::xconversation
