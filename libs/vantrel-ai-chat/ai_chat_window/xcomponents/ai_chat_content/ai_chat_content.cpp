/*
 * Builds the content area: it looks up the message text area, prepares a page that fills its
 * parent, and hands both to the section chosen by the content tab. The welcome section gets the
 * page but not the text area, as it has no use for one.
 */
#include "vantrel-ai-chat/ai_chat_window/xcomponents/ai_chat_content/ai_chat_content.h"

#include <utility>

#include "vantrel-ai-chat/ai_chat_window/xcomponents/conversation_section/conversation_section.h"
#include "vantrel-ai-chat/ai_chat_window/xcomponents/new_conversation_section/new_conversation_section.h"
#include "vantrel-ai-chat/ai_chat_window/xcomponents/welcome_section/welcome_section.h"
#include "vantrel-ai-chat/ai_chat_window/xcomponents/xelement_state/element_state.h"
#include "vantrel-ai-chat/ai_chat_window/xcomponents/xstyle/xstyle.h"

namespace vantrel_ai_chat::ai_chat_window {

using headless::text_input::TextInputRenderer;
using vid_irid::AIChatContentTab;

dore::AnyElement ai_chat_content(const dore::Entity<vid_irid::AIChatWindowState>& state,
                                 const dore::Entity<app::AppState>& app_state, dore::Window& window, dore::App& app) {
  dore::ElementId id = dore::ElementId::name(dore::SharedString::from_static("AIChatContent"));
  // Looked up before the tab is examined, under one key for the whole content area, so both input
  // sections receive the same renderer and it is requested on the welcome page too. The callback
  // creates it when there is none yet.
  MessageTextArea text_area = element_state<MessageTextArea>(
      window, state_key(id, "message_text_area_renderer_entity"),
      [&](const dore::UniqueElementId& unique) { return TextInputRenderer::create(unique, window, app); });
  dore::Div page = xstyle::styled([](dore::StyleRefinement& st) { xstyle::absolute_fill(st); });
  switch (state.read(app).content_tab.read(app).value) {
    case AIChatContentTab::kNewConversation:
      return new_conversation_section(std::move(page), text_area, state, app_state, window, app);
    case AIChatContentTab::kConversation:
      return conversation_section(std::move(page), text_area, state, app_state, window, app);
    // Any value other than the two input tabs ends up here, including a tab added later without a
    // case of its own.
    default: return welcome_section(std::move(page), state, app_state, window, app);
  }
}

}  // namespace vantrel_ai_chat::ai_chat_window
