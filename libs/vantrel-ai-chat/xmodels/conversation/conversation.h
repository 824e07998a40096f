// The `Conversation` model (the conversation on screen, with its list entity of `Thread`s in
// creation order) and the conversation operations: the web-search, temporary and pinned flags,
// deleting a conversation with its attachment files, and deleting every temporary conversation.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "dore/app/app.h"
#include "vantrel-ai-chat/xmodels/thread/thread.h"
#include "vantrel-ai-chat/xmodels/vec_entity/vec_entity.h"
#include "vantrel-ai-chat/xmodels/window_models/window_models.h"
#include "vara/source_location/source_location.h"

namespace vantrel_ai_chat::xmodels {

struct Conversation {
  std::int64_t id = 0;
  std::optional<SharedString> name;
  std::optional<SharedString> provider_id;
  bool is_temporary = false;
  bool is_web_search_enabled = false;
  VecHandle<Thread> thread_vec_entity;
};

// "Conversation { id: 1, name: Some(\"Trip\"), provider_id: None, is_temporary: false, ... }"
std::string debug_text(const Conversation& conversation);

namespace conversation {

// Sets the flag to the opposite of `current` on the conversation on screen (when it is this one)
// and on its sidebar preview (the preview list is notified), then stores it.
void update_conversation_is_web_search_enabled(dore::App& app, const ChatWindowModels& models,
                                               std::int64_t conversation_id, bool current,
                                               vara::SourceLocation at = vara::SourceLocation::current());
void update_conversation_is_temporary(dore::App& app, const ChatWindowModels& models, std::int64_t conversation_id,
                                      bool current, vara::SourceLocation at = vara::SourceLocation::current());
// Flips the preview's pinned flag and stores it; nothing happens without a preview.
void change_conversation_is_pinned(dore::App& app, const ChatWindowModels& models, std::int64_t conversation_id,
                                   vara::SourceLocation at = vara::SourceLocation::current());
// Removes the preview at once; once the conversation's threads and messages have been read, their
// bookmarks go and their attachment files are removed, and then the row (threads and messages
// with it). A failed read keeps the row.
void delete_conversation(dore::App& app, std::int64_t conversation_id, const ChatWindowModels& models,
                         vara::SourceLocation at = vara::SourceLocation::current());
// Reads the temporary conversations and deletes each as above.
void delete_temporary_conversations(dore::App& app, const ChatWindowModels& models,
                                    vara::SourceLocation at = vara::SourceLocation::current());

}  // namespace conversation
}  // namespace vantrel_ai_chat::xmodels
