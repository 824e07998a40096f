// AIChatWindowState: the chat window's state that the chat engine works on: the draft of a new
// conversation and of its first thread, the conversation on screen (always an entity; id 0 while
// it stands for no stored conversation), the sidebar's previews, the bookmarks, the running
// generations, which view the content area shows and how an open conversation is arranged, the
// window's toaster, the sidebar's width and the message input's geometry. The window builds it;
// the engine's operations receive it.
//
// A new window shows the welcome view. Switching the content area to the new-conversation view
// resets the conversation on screen: id 0, no name, no provider, an empty thread list (its flags
// stay).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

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
  static constexpr int kWelcome = 0;
  static constexpr int kNewConversation = 1;
  static constexpr int kConversation = 2;
  int value = kWelcome;
};

// Where an open conversation's input stands: below its threads, or beside them as a column.
enum class ConversationSectionLayout : std::uint8_t { Vertical = 0, Horizontal = 1 };

inline constexpr float kDefaultSidebarWidth = 300.0f;

struct AIChatWindowState {
  dore::Entity<MessageTaskManager> message_task_manager;
  dore::Entity<TransientConversation> transient_conversation;
  dore::Entity<TransientThread> transient_thread;
  VecHandle<ConversationPreview> conversation_preview_vec_entity;
  VecHandle<Message> bookmark_vec_entity;
  dore::Entity<Conversation> conversation;
  dore::Entity<AIChatContentTab> content_tab;
  dore::Entity<vantrel_ui::Toaster> toaster;
  dore::Entity<ConversationSectionLayout> conversation_section_layout_entity;
  // Pixels; shared with the sidebar's resize listener, read by the next frame.
  std::shared_ptr<float> sidebar_width = std::make_shared<float>(kDefaultSidebarWidth);
  // The message input's geometry: its text rows (1 to 5, set by the message text area and reset
  // by a send), the height of a row and the inset below the input, in pixels.
  std::uint64_t input_row_count = 1;
  float input_area_inset = 48.0f;
  float input_row_height = 26.0f;
  dore::Subscription content_tab_observer;
  // Advanced by each opening of a stored conversation; a thread load of an earlier opening finds
  // it changed and is dropped.
  std::uint64_t conversation_load_generation = 0;

  // The handles the chat model operations take.
  xmodels::ChatWindowModels models() const {
    return {conversation_preview_vec_entity, conversation, bookmark_vec_entity};
  }
};

// A new state with an empty draft, no stored conversation on screen, the welcome view, the
// vertical layout and the saved sidebar width (300 when none was saved).
dore::Entity<AIChatWindowState> new_ai_chat_window_state(dore::App& app,
                                                         std::optional<float> saved_sidebar_width = std::nullopt);

// Stores the tab and notifies it.
void set_ai_chat_content_tab(dore::App& app, const dore::Entity<AIChatContentTab>& tab, int value);

}  // namespace vantrel_ai_chat::vid_irid
