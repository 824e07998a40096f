/*
 * Builds the rename drawer around one shared draft, made when the drawer is opened. The opener
 * fills the drawer's state with a header and a body builder; the builder's captures (draft,
 * popover, window state, id) let each call make fresh elements over the same draft. The field's
 * callback writes into the draft and the Save click reads it back, so what was typed does not
 * depend on how long one set of elements lives.
 */
#include "vantrel-ai-chat/ai_chat_window/xcomponents/xconversation/edit_conversation_drawer_content/edit_conversation_drawer.h"

#include <memory>
#include <utility>

#include "dore/span/span.h"
#include "headless/text_field/text_field.h"
#include "theme/theme/theme.h"
#include "vantrel-ai-chat/ai_chat_window/xcomponents/xconversation/edit_conversation_drawer_content/conversation_name_draft.h"
#include "vantrel-ai-chat/ai_chat_window/xcomponents/xstyle/xstyle.h"
#include "vantrel-ui/components/button/button.h"
#include "vantrel-ui/components/drawer/drawer_content.h"
#include "vantrel-ui/components/form/form_label.h"
#include "vantrel-ui/components/popover/close_buttons.h"
#include "vantrel-ui/components/popover/popover_sections.h"
#include "vantrel-ui/components/text_field/text_field.h"

namespace vantrel_ai_chat::ai_chat_window::xconversation {

namespace {

using vantrel_ui::drawer::DrawerContent;
using vantrel_ui::drawer::DrawerContentState;
using headless::popover::SharedPopoverContentState;

dore::AnyElement body(const SharedNameDraft& draft, const SharedPopoverContentState& popover,
                      const dore::Entity<vid_irid::AIChatWindowState>& state, std::int64_t conversation_id,
                      std::uint8_t size, const theme::Theme& theme) {
  // The conversation's id is part of the element's id, so the fields of two conversations are
  // different elements: conversation 7 gets ConversationName with the number 7.
  vantrel_ui::text_field::TextField field(
      headless::text_field::TextField(headless::text_input::TextInput::with_id(dore::ElementId::named_integer(
          dore::SharedString::from_static("ConversationName"), static_cast<std::uint64_t>(conversation_id)))));
  headless::text_input::TextInput& input = field.input();
  input.placeholder = dore::SharedString::from_static("Name");
  // Taken from the draft at each build, not from the preview, so a field that is built again
  // offers the last text typed.
  input.default_value = draft->name;
  // Capturing the shared pointer by value keeps the draft alive for as long as the callback
  // exists, also after body() has returned.
  input.input_callback.emplace().push_back([draft](headless::text_input::TextInputRenderer& renderer, dore::App&) {
    edit_conversation_name_on_change(draft, renderer.text().view());
  });

  dore::Div label = dore::div();
  label.style() = vantrel_ui::form::form_label_style(std::move(label.style()), theme);
  dore::Div entry = dore::div();
  entry.style() = vantrel_ui::drawer::drawer_form_entry_style(std::move(entry.style()), size, theme);
  dore::Div section = dore::div();
  section.style() = vantrel_ui::drawer::drawer_content_section_style(std::move(section.style()), size, theme);
  entry = std::move(entry)
              .child(std::move(label).child(dore::Span(dore::SharedString::from_static("Name"))))
              .child(std::move(field));

  auto save =
      vantrel_ui::button::Button::create()
          .element_id(dore::ElementId::name(dore::SharedString::from_static("SaveConversationName")))
          .color_variant(theme::ColorVariant::Primary)
          .label(dore::SharedString::from_static("Save"))
          .on_click([draft, popover, state, conversation_id](const dore::ClickEvent&, dore::Window&, dore::App& app) {
            // The renderer is reached through a weak handle. When it is gone there is nothing to
            // dismiss, and the save below still runs.
            if (auto renderer = popover->content_renderer().upgrade())
              headless::popover::emit_popover_dismiss(*renderer, app);
            // The draft is read at the click, so it holds every change reported up to then; a name
            // copied when the button was built could be out of date.
            save_conversation_name(app, state, conversation_id, *draft);
          });
  dore::Div actions = dore::div();
  actions.style() = vantrel_ui::drawer::drawer_actions_section_style(std::move(actions.style()), size, theme);
  // Cancel is given the popover but not the draft, so it has no way to store a name.
  actions = std::move(actions).child(vantrel_ui::popover::cancel_button(popover)).child(std::move(save));
  return vantrel_ui::drawer::drawer_body(dore::into_any_element(std::move(section).child(std::move(entry))),
                                         dore::into_any_element(std::move(actions)));
}

}  // namespace

dore::Entity<DrawerContent> open_edit_conversation_drawer(dore::App& app,
                                                          const dore::Entity<vid_irid::AIChatWindowState>& state,
                                                          std::int64_t conversation_id) {
  auto drawer_state = vantrel_ui::drawer::drawer_content_state();
  dore::Entity<DrawerContent> drawer = vantrel_ui::drawer::create_drawer_content(drawer_state, app);
  SharedPopoverContentState popover = drawer.read(app).popover_content_state();
  // Opened once, outside the builder. Opened inside it, each build would start again from the
  // preview's name and lose the typed text.
  SharedNameDraft draft = open_conversation_name_draft(app, state.read(app), conversation_id);
  drawer_state->header =
      vantrel_ui::popover::titled_top_section(dore::SharedString::from_static("Conversation"), popover);
  drawer_state->body = std::make_shared<const DrawerContentState::Builder>(
      [draft, popover, state, conversation_id](const DrawerContentState& drawer, dore::Window&, dore::App& app) {
        // Size and theme are looked up at each build, so the body follows a change of either the
        // next time it is built.
        return body(draft, popover, state, conversation_id, drawer.size, theme::Theme::global(app));
      });
  return drawer;
}

}  // namespace vantrel_ai_chat::ai_chat_window::xconversation
