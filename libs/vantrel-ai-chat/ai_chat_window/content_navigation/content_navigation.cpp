/*
 * Switches the content area between pages and flips how an open conversation is arranged, by
 * writing to entities held in the window state. Both page changes go through
 * `set_ai_chat_content_tab`; the layout is an entity of its own and is changed in place.
 */
#include "vantrel-ai-chat/ai_chat_window/content_navigation/content_navigation.h"

#include "vantrel-ai-chat/vid_irid/conversation/remove_conversation.h"
#include "vantrel-ai-chat/xmodels/conversation/conversation.h"

namespace vantrel_ai_chat::ai_chat_window {

using vid_irid::AIChatContentTab;
using vid_irid::ConversationSectionLayout;

void start_conversation_click(dore::App& app, const dore::Entity<vid_irid::AIChatWindowState>& state) {
  vid_irid::set_ai_chat_content_tab(app, state.read(app).content_tab, AIChatContentTab::kNewConversation);
}

void new_conversation(dore::App& app, const dore::Entity<vid_irid::AIChatWindowState>& state, vara::SourceLocation at) {
  // This runs whichever page is shown, so "ctrl-n" pressed on the new-conversation page itself
  // still deletes the temporary conversations.
  vid_irid::delete_temporary_conversations_and_generations(app, state, std::nullopt, at);
  vid_irid::set_ai_chat_content_tab(app, state.read(app).content_tab, AIChatContentTab::kNewConversation);
}

void toggle_conversation_section_layout(dore::App& app, const dore::Entity<vid_irid::AIChatWindowState>& state) {
  app.update(state.read(app).conversation_section_layout_entity,
             [](ConversationSectionLayout& layout, dore::Context<ConversationSectionLayout>& cx) {
               layout = layout == ConversationSectionLayout::Vertical ? ConversationSectionLayout::Horizontal
                                                                      : ConversationSectionLayout::Vertical;
               // Observers of the layout entity hear of the new value through this call; the
               // assignment alone would not reach them.
               cx.notify();
             });
}

}  // namespace vantrel_ai_chat::ai_chat_window
