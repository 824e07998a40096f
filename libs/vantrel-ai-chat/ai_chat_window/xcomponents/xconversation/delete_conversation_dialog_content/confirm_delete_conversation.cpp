#include "vantrel-ai-chat/ai_chat_window/xcomponents/xconversation/delete_conversation_dialog_content/confirm_delete_conversation.h"

#include "vantrel-ai-chat/vid_irid/conversation/remove_conversation.h"
#include "xlog/log/log.h"

namespace vantrel_ai_chat::ai_chat_window::xconversation {

void confirm_delete_conversation(dore::App& app, const dore::Entity<vid_irid::AIChatWindowState>& state,
                                 std::int64_t conversation_id, vara::SourceLocation at) {
  XLOG_DEBUG("vantrel_ai_chat::ai_chat_window::xcomponents::xconversation::delete_conversation_dialog_content",
             "conversation_id={}", conversation_id);
  // The generations stop while the conversation is still on screen, before the tab's observer
  // clears it.
  const vid_irid::AIChatWindowState& s = state.read(app);
  auto content_tab = s.content_tab;
  vid_irid::delete_conversation_and_generations(app, state, conversation_id, at);
  vid_irid::set_ai_chat_content_tab(app, content_tab, vid_irid::AIChatContentTab::kNewConversation);
}

}  // namespace vantrel_ai_chat::ai_chat_window::xconversation
