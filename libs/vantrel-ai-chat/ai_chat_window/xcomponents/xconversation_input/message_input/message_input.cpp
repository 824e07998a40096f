/*
 * Carries text both ways between the text area and the draft. Replacing or clearing edits the
 * renderer, and the draft follows when the change listener calls message_text_changed.
 */
#include "vantrel-ai-chat/ai_chat_window/xcomponents/xconversation_input/message_input/message_input.h"

#include "vantrel-ai-chat/ai_chat_window/xcomponents/xconversation_input/input_geometry/input_geometry.h"
#include "xlog/log/log.h"

namespace vantrel_ai_chat::ai_chat_window {

using headless::text_input::TextInputRenderer;

void replace_message_text(dore::App& app, const MessageTextArea& text_area, std::string_view text) {
  app.update(text_area, [&](TextInputRenderer& renderer, dore::Context<TextInputRenderer>& cx) {
    renderer.set_text(text, cx.app());
    renderer.selection().clear();
    cx.notify();
  });
}

bool enter_sends_from(const MessageTextArea& text_area, dore::Window& window, const dore::App& app) {
  const std::optional<dore::FocusHandle>& focus = text_area.read(app).focus_handle();
  // A text area without a focus handle yet counts as unfocused, so Enter does not send from it.
  if (focus && window.focused() == focus->id()) return true;
  // Returning false is not enough: the flag must be raised too, or the focused button would not
  // get the keystroke.
  window.input_state().propagate_event = 1;
  return false;
}

vid_irid::ClearMessageInput clear_message_text(MessageTextArea text_area) {
  return [text_area = std::move(text_area)](dore::App& app) { replace_message_text(app, text_area, ""); };
}

void message_text_changed(dore::App& app, const dore::Entity<vid_irid::AIChatWindowState>& state,
                          vara::SharedString text, std::uint64_t row_count) {
  XLOG_DEBUG("vantrel_ai_chat::ai_chat_window::xcomponents::conversation_input_section::xcomponents::message_text_area",
             "text={:?}, row_count={}", text.view(), row_count);
  app.update(state.read(app).transient_conversation,
             [&](xmodels::TransientConversation& draft, dore::Context<xmodels::TransientConversation>& cx) {
               // The text is moved here, after the log line above has read it.
               draft.message_content = std::move(text);
               cx.notify();
             });
  // Separate from the draft's update, because the row count belongs to the window state.
  set_input_row_count(app, state, row_count);
}

}  // namespace vantrel_ai_chat::ai_chat_window
