/*
 * Turns a message into its row of icon buttons in two steps. `action_buttons` decides, without
 * touching the UI, which actions appear, in which order and whether they are enabled;
 * `actions_section` walks that list and builds a widget for each entry. The click handlers carry
 * ids and entity handles instead of the message, because they run after the call that built the
 * row has returned.
 */
#include "vantrel-ai-chat/ai_chat_window/xcomponents/message_list_section/actions_section/actions_section.h"

#include <string>
#include <utility>

#include "headless/components/tooltip/tooltip.h"
#include "vantrel-ai-chat/ai_chat_window/xcomponents/message_list_section/actions_section/action_icon/action_icon.h"
#include "vantrel-ai-chat/ai_chat_window/xcomponents/message_list_section/actions_section/copy_message_button/copy_message_button.h"
#include "vantrel-ai-chat/ai_chat_window/xcomponents/message_list_section/actions_section/delete_message_dialog/delete_message_dialog.h"
#include "vantrel-ai-chat/ai_chat_window/xcomponents/message_list_section/actions_section/edit_message_drawer/edit_message_drawer.h"
#include "vantrel-ai-chat/ai_chat_window/xcomponents/message_list_section/actions_section/speak_message_button/speak_message_button.h"
#include "vantrel-ai-chat/ai_chat_window/xcomponents/message_list_section/actions_section/token_count_tooltip/token_count_tooltip.h"
#include "vantrel-ai-chat/ai_chat_window/xcomponents/xstyle/xstyle.h"
#include "vantrel-ai-chat/vid_irid/conversation/regenerate_message.h"

namespace vantrel_ai_chat::ai_chat_window {

namespace {

using headless::tooltip::Tooltip;
using tabler_icons::TablerIcon;
using vantrel_ui::button::Button;

// The one compact style of the row's buttons.
Button action_button(const char* name) {
  // `name` goes into `from_static`, so it must be a string that lives as long as the program; the
  // callers pass literals.
  return Button::create()
      .element_id(dore::ElementId::name(dore::SharedString::from_static(name)))
      .variant(vantrel_ui::button::ButtonVariant::Ghost)
      .icon_only(true)
      .size(1);
}

// Taking the array by reference accepts string literals without a copy. The returned closure
// refers to the array itself, so a local buffer passed here would dangle by the time the tooltip
// is shown.
template <std::size_t N>
auto text_tooltip(const char (&text)[N]) {
  return [&text](dore::Window&, dore::App& app) { return Tooltip::view(Tooltip::new_text(text, app)); };
}

}  // namespace

// The order of the entries is the order on screen, and the tests index into it. A user's message
// has six entries, an assistant's eight. For an assistant's message in status Awaiting that
// already has Markdown, the enabled ones are copy, bookmark, stop and delete.
std::vector<ActionButton> action_buttons(const xmodels::Message& message, bool has_markdown) {
  const bool loading = message.async_status.kind == xdb::AsyncStatus::Kind::Awaiting;
  std::vector<ActionButton> buttons{
      {MessageAction::Copy, has_markdown},
      {MessageAction::Bookmark, true},
      {MessageAction::Edit, !loading},
      {MessageAction::Speak, has_markdown && !loading},
      {MessageAction::TokenCount, has_markdown && !loading},
  };
  // Both entries are present whatever the status, with opposite flags, so the number of buttons
  // does not change when a generation starts or ends.
  if (message.role == xdb::Role::Assistant) {
    buttons.push_back({MessageAction::Regenerate, !loading});
    buttons.push_back({MessageAction::StopGeneration, loading});
  }
  buttons.push_back({MessageAction::Delete, true});
  return buttons;
}

dore::AnyElement actions_section(const xmodels::Message& message, const std::optional<vara::SharedString>& markdown,
                                 const dore::Entity<vid_irid::AIChatWindowState>& state,
                                 const dore::Entity<app::AppState>& app_state, dore::Window&, dore::App& app) {
  // Copied out because the handlers below outlive the `message` reference.
  const std::int64_t id = message.id;
  const std::int64_t thread_id = message.thread_id;
  // A narrow thread wraps the buttons onto further lines rather than cut them off.
  dore::Div row = xstyle::styled([](dore::StyleRefinement& st) {
    xstyle::row(st);
    st.flex_wrap = dore::FlexWrap::Wrap;
    xstyle::gap_px(st, xstyle::kSpacing);
  });
  // The test is for presence, not length: an empty Markdown text still counts as having one.
  for (const ActionButton& button : action_buttons(message, markdown.has_value())) {
    // Not every case uses this. Copy gets the optional Markdown itself, speak gets the Markdown
    // and the status, and bookmark and delete are enabled in any case.
    const bool disabled = !button.enabled;
    switch (button.action) {
      case MessageAction::Copy:
        row = std::move(row).child(copy_message_button(action_button("CopyMessage"), markdown));
        break;
      case MessageAction::Bookmark:
        // An unset `is_pinned` is drawn like false, with the outlined icon. The same click both
        // sets and removes the bookmark.
        row = std::move(row).child(
            action_button("BookmarkMessage")
                .child(
                    action_icon(message.is_pinned.value_or(false) ? TablerIcon::BookmarkFilled : TablerIcon::Bookmark))
                .tooltip(text_tooltip("Bookmark"))
                .on_click([state, thread_id, id](const dore::ClickEvent&, dore::Window&, dore::App& app) {
                  // The state is read at the click, so the handler works with the models the
                  // window has then.
                  xmodels::message::change_bookmarked_message(app, state.read(app).models(), thread_id, id);
                }));
        break;
      case MessageAction::Edit:
        // The finished button, already disabled where needed, is handed over to the drawer
        // together with the ids of the message to edit.
        row = std::move(row).child(edit_message_drawer(action_button("EditMessage")
                                                           .child(action_icon(TablerIcon::Edit))
                                                           .tooltip(text_tooltip("Edit"))
                                                           .disabled(disabled),
                                                       state, thread_id, id, app));
        break;
      case MessageAction::Speak:
        row = std::move(row).child(speak_message_button(
            action_button("SpeakMessage"), markdown, message.async_status.kind == xdb::AsyncStatus::Kind::Awaiting,
            app_state.read(app).open_ai_provider_entity, state.read(app).toaster));
        break;
      case MessageAction::TokenCount: {
        // Has no click handler: the button is there to carry its tooltip.
        Button count = action_button("MessageTokenCount").child(action_icon(TablerIcon::Calculator)).disabled(disabled);
        // Without Markdown there is nothing to count, so the button gets no tooltip. Otherwise the
        // closure keeps its own handle on the text, and the counting waits until the tooltip is
        // built instead of running each time the row is.
        if (markdown) {
          count = std::move(count).tooltip([markdown = *markdown](dore::Window&, dore::App& app) {
            return Tooltip::view(Tooltip::with_text(token_count_text(markdown.view()), app));
          });
        }
        row = std::move(row).child(std::move(count));
        break;
      }
      case MessageAction::Regenerate:
        row = std::move(row).child(
            action_button("RegenerateMessage")
                .child(action_icon(TablerIcon::Refresh))
                .tooltip(text_tooltip("Regenerate message"))
                .disabled(disabled)
                .on_click([state, app_state, thread_id, id](const dore::ClickEvent&, dore::Window&, dore::App& app) {
                  vid_irid::regenerate_message(app, state, thread_id, id, app_state);
                }));
        break;
      case MessageAction::StopGeneration:
        row = std::move(row).child(
            action_button("StopGeneration")
                .child(action_icon(TablerIcon::PlayerStopFilled))
                .color_variant(theme::ColorVariant::Danger)
                .tooltip(text_tooltip("Stop generation"))
                .disabled(disabled)
                .on_click([state, thread_id, id](const dore::ClickEvent&, dore::Window&, dore::App& app) {
                  vid_irid::stop_message_generation(app, state, thread_id, id);
                }));
        break;
      case MessageAction::Delete:
        // The button opens a dialog instead of deleting on its own. It stays enabled during a
        // generation as well.
        row = std::move(row).child(delete_message_dialog(action_button("DeleteMessage")
                                                             .child(action_icon(TablerIcon::Trash))
                                                             .color_variant(theme::ColorVariant::Danger)
                                                             .tooltip(text_tooltip("Delete")),
                                                         state, thread_id, id));
        break;
    }
  }
  return dore::into_any_element(std::move(row));
}

}  // namespace vantrel_ai_chat::ai_chat_window
