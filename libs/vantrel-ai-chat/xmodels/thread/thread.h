// The `Thread` model: one entity per thread row, holding its own list entity of `Message`s in
// ascending id order; construction from a row or from a draft; streaming content into a message
// (`append_message_content`); deleting a thread.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "dore/app/app.h"
#include "vantrel-ai-chat/xdb/records/thread.h"
#include "vantrel-ai-chat/xmodels/message/message.h"
#include "vantrel-ai-chat/xmodels/vec_entity/vec_entity.h"
#include "vantrel-ai-chat/xmodels/window_models/window_models.h"
#include "vara/error/error.h"
#include "vara/source_location/source_location.h"

namespace vantrel_ai_chat::xmodels {

using xdb::ReasoningEffort;
using xdb::ThreadSettings;
using xdb::TransientThread;

struct Thread {
  std::int64_t id = 0;
  std::int64_t conversation_id = 0;
  VecHandle<Message> message_vec_entity;
  ThreadSettings settings;

  // The stored thread, as the thread statements take it.
  xdb::Thread row() const { return xdb::Thread{id, conversation_id, settings}; }
};

// A thread from its row, with a new empty message list.
Thread thread_from_row(dore::App& app, const xdb::Thread& row);
// A newly inserted thread: the draft's settings, the new row id and the conversation id.
Thread thread_from_transient(dore::App& app, std::int64_t id, std::int64_t conversation_id,
                             const TransientThread& draft);
// The thread entity of a composite read, its messages appended in their order (`Ready`).
dore::Entity<Thread> new_thread_entity(dore::App& app, const xdb::ThreadMessages& read);

namespace thread {

// Applies one streamed item to the message with that id in the list: text is appended to the
// running text (or to a trailing text part), other parts are pushed; a given provider message id
// replaces the old one. The message is notified; nothing is stored (the chat engine writes the row
// after each item). A content the store cannot hold (a part kept only in memory) is an error and
// leaves the message as it was. A message not in the list is skipped.
vara::Result<void> append_message_content(dore::App& app, const VecHandle<Message>& message_vec_entity,
                                          std::int64_t message_id, std::optional<Content> delta,
                                          std::optional<SharedString> provider_message_id);

// Removes the thread from the current conversation's list (notified) and its messages from the
// bookmarks at once; in the background its row is deleted (its messages go with it), then the
// attachment files of its messages. Nothing happens when the conversation does not hold the
// thread. The replies it is generating are the caller's to stop first.
void delete_thread(dore::App& app, const ChatWindowModels& models, std::int64_t thread_id,
                   vara::SourceLocation at = vara::SourceLocation::current());

}  // namespace thread
}  // namespace vantrel_ai_chat::xmodels
