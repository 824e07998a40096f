// Which page the content area shows and how an open conversation is arranged. The window starts
// on the welcome page; "Start Conversation" there, and a new conversation (the title bar's button
// and `ai_chat_window::NewConversation`, "ctrl-n"), lead to the new-conversation page, which
// clears the conversation on screen. Nothing leads back to the welcome page.
#pragma once

#include "dore/app/app.h"
#include "vantrel-ai-chat/vid_irid/ai_chat_window_state/ai_chat_window_state.h"
#include "vara/source_location/source_location.h"

namespace vantrel_ai_chat::ai_chat_window {

// The welcome page's "Start Conversation".
void start_conversation_click(dore::App& app, const dore::Entity<vid_irid::AIChatWindowState>& state);

// A new conversation: the temporary conversations are deleted (their previews leave the sidebar),
// then the new-conversation page is shown.
void new_conversation(dore::App& app, const dore::Entity<vid_irid::AIChatWindowState>& state,
                      vara::SourceLocation at = vara::SourceLocation::current());

// The layout toggle: vertical <-> horizontal, notified.
void toggle_conversation_section_layout(dore::App& app, const dore::Entity<vid_irid::AIChatWindowState>& state);

}  // namespace vantrel_ai_chat::ai_chat_window
