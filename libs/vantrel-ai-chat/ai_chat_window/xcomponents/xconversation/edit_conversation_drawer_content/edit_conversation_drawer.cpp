#include "vantrel-ai-chat/ai_chat_window/xcomponents/xconversation/edit_conversation_drawer_content/edit_conversation_drawer.h"

#include <memory>
#include <utility>

#include "brennet/components/section/section_styles.h"
#include "dore/span/span.h"
#include "headless/text_field/text_field.h"
#include "theme/theme/theme.h"
#include "vantrel-ai-chat/ai_chat_window/xcomponents/xconversation/edit_conversation_drawer_content/conversation_name_draft.h"
#include "vantrel-ai-chat/ai_chat_window/xcomponents/xstyle/xstyle.h"
#include "vantrel-ui/components/button/button.h"
#include "vantrel-ui/components/popover/close_buttons.h"

namespace vantrel_ai_chat::ai_chat_window::xconversation {

namespace {

using headless::drawer::DrawerContent;
using headless::drawer::DrawerContentState;
using headless::popover::SharedPopoverContentState;

dore::AnyElement title(const DrawerContentState& drawer, const SharedPopoverContentState& popover,
                       const theme::Theme& theme) {
  dore::Div top = dore::div();
  top.style().refine(brennet::section::drawer_top_section_style(dore::StyleRefinement{}, drawer.size, theme));
  return dore::into_any_element(std::move(top)
                                    .child(dore::Span(dore::SharedString::from_static("Conversation")))
                                    .child(vantrel_ui::popover::x_button(popover)));
}

dore::AnyElement body(const SharedNameDraft& draft, const SharedPopoverContentState& popover,
                      const dore::Entity<vid_irid::AIChatWindowState>& state, std::int64_t conversation_id,
                      const theme::Theme& theme) {
  headless::text_field::TextField field(headless::text_input::TextInput::with_id(dore::ElementId::named_integer(
      dore::SharedString::from_static("ConversationName"), static_cast<std::uint64_t>(conversation_id))));
  headless::text_input::TextInput& input = field.input();
  input.placeholder = dore::SharedString::from_static("Name");
  input.default_value = draft->name;
  input.input_callback.emplace().push_back([draft](headless::text_input::TextInputRenderer& renderer, dore::App&) {
    edit_conversation_name_on_change(draft, renderer.text().view());
  });

  dore::Div label = dore::div();
  label.style().refine(brennet::section::form_label_style(dore::StyleRefinement{}, theme));
  dore::Div entry = xstyle::styled([](dore::StyleRefinement& st) {
    xstyle::column(st);
    xstyle::padding_px(st, xstyle::kSpacing, 24.0f);
  });
  entry = std::move(entry)
              .child(std::move(label).child(dore::Span(dore::SharedString::from_static("Name"))))
              .child(std::move(field));

  auto save =
      vantrel_ui::button::Button::create()
          .element_id(dore::ElementId::name(dore::SharedString::from_static("SaveConversationName")))
          .color_variant(theme::ColorVariant::Primary)
          .label(dore::SharedString::from_static("Save"))
          .on_click([draft, popover, state, conversation_id](const dore::ClickEvent&, dore::Window&, dore::App& app) {
            if (auto renderer = popover->content_renderer().upgrade())
              headless::popover::emit_popover_dismiss(*renderer, app);
            save_conversation_name(app, state, conversation_id, *draft);
          });
  dore::Div actions = xstyle::styled([](dore::StyleRefinement& st) {
    xstyle::row(st);
    st.justify_content = dore::AlignContent::End;
    xstyle::gap_px(st, xstyle::kSpacing);
    xstyle::padding_px(st, 16.0f, 24.0f);
  });
  actions = std::move(actions).child(vantrel_ui::popover::cancel_button(popover)).child(std::move(save));

  dore::Div column = xstyle::styled([](dore::StyleRefinement& st) { xstyle::column(st); });
  return dore::into_any_element(std::move(column).child(std::move(entry)).child(std::move(actions)));
}

}  // namespace

dore::Entity<DrawerContent> open_edit_conversation_drawer(dore::App& app,
                                                          const dore::Entity<vid_irid::AIChatWindowState>& state,
                                                          std::int64_t conversation_id) {
  auto popover = headless::popover::PopoverContentState::create(app);
  auto drawer_state = std::make_shared<DrawerContentState>();
  SharedNameDraft draft = open_conversation_name_draft(app, state.read(app), conversation_id);
  drawer_state->header = std::make_shared<const DrawerContentState::Builder>(
      [popover](const DrawerContentState& drawer, dore::Window&, dore::App& app) {
        return title(drawer, popover, theme::Theme::global(app));
      });
  drawer_state->body = std::make_shared<const DrawerContentState::Builder>(
      [draft, popover, state, conversation_id](const DrawerContentState&, dore::Window&, dore::App& app) {
        return body(draft, popover, state, conversation_id, theme::Theme::global(app));
      });
  return DrawerContent::with_state(std::move(drawer_state), std::move(popover), app);
}

}  // namespace vantrel_ai_chat::ai_chat_window::xconversation
