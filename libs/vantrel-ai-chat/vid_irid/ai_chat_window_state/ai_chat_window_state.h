// AIChatWindowState: the chat window's state that the chat engine works on: the draft of a new
// conversation and of its first thread, the conversation on screen (always an entity; id 0 while
// it stands for no stored conversation), the sidebar's previews, the bookmarks, the running
// generations, which view the content area shows, the window's toaster and the message input's
// row count. The window builds it; the engine's operations receive it.
//
// Switching the content area to the new-conversation view (tab 1) resets the conversation on
// screen: id 0, no name, no provider, an empty thread list (its flags stay).
#pragma once

#include <cstdint>

#include "dore/app/app.h"
#include "vantrel-ai-chat/vid_irid/message_task/message_task_manager.h"
#include "vantrel-ai-chat/xmodels/conversation/conversation.h"
#include "vantrel-ai-chat/xmodels/conversation_preview/conversation_preview.h"
#include "vantrel-ai-chat/xmodels/transient_conversation/transient_conversation.h"
#include "vantrel-ai-chat/xmodels/window_models/window_models.h"
#include "vantrel-ui/toast/toast.h"

namespace vantrel_ai_chat::vid_irid {

using xmodels::Conversation;
using xmodels::ConversationPreview;
using xmodels::Message;
using xmodels::Thread;
using xmodels::TransientConversation;
using xmodels::TransientThread;
using xmodels::VecHandle;

// Which view the content area shows.
struct AIChatContentTab {
  static constexpr int kNewConversation = 1;
  static constexpr int kConversation = 2;
  int value = kNewConversation;
};

struct AIChatWindowState {
  dore::Entity<MessageTaskManager> message_task_manager;
  dore::Entity<TransientConversation> transient_conversation;
  dore::Entity<TransientThread> transient_thread;
  VecHandle<ConversationPreview> conversation_preview_vec_entity;
  VecHandle<Message> bookmark_vec_entity;
  dore::Entity<Conversation> conversation;
  dore::Entity<AIChatContentTab> content_tab;
  dore::Entity<vantrel_ui::Toaster> toaster;
  std::uint32_t message_input_rows = 1;  // set by the message text area, at most 5
  dore::Subscription content_tab_observer;

  // The handles the chat model operations take.
  xmodels::ChatWindowModels models() const {
    return {conversation_preview_vec_entity, conversation, bookmark_vec_entity};
  }
};

// A new state with an empty draft, no stored conversation on screen and the new-conversation view.
dore::Entity<AIChatWindowState> new_ai_chat_window_state(dore::App& app);

// Stores the tab and notifies it.
void set_ai_chat_content_tab(dore::App& app, const dore::Entity<AIChatContentTab>& tab, int value);

}  // namespace vantrel_ai_chat::vid_irid
