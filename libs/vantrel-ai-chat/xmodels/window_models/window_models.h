// The chat window's models that the chat model operations work on: the sidebar's preview list,
// the conversation on screen (none on the welcome view) and the bookmark list. A value of
// handles; the window's state hands one to each operation.
#pragma once

#include <optional>

#include "dore/entity/entity.h"
#include "vantrel-ai-chat/xdb/records/conversation_preview.h"
#include "vantrel-ai-chat/xdb/records/message.h"
#include "vantrel-ai-chat/xmodels/vec_entity/vec_entity.h"

namespace vantrel_ai_chat::xmodels {

struct Conversation;

struct ChatWindowModels {
  VecHandle<xdb::ConversationPreview> conversation_preview_vec_entity;
  std::optional<dore::Entity<Conversation>> conversation;
  VecHandle<xdb::Message> bookmark_vec_entity;
};

}  // namespace vantrel_ai_chat::xmodels
