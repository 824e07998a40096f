// The `Message` model: one entity per message row (the store's record, with its in-memory reply
// progress), and the operations on messages that pair an entity change with its statement:
// bookmarking, removing a bookmark, deleting. Entities change at once on the main thread; the
// statement runs afterwards on the async runtime and a failure is only logged, never undone.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "dore/app/app.h"
#include "vantrel-ai-chat/xdb/records/message.h"
#include "vantrel-ai-chat/xmodels/vec_entity/vec_entity.h"
#include "vantrel-ai-chat/xmodels/window_models/window_models.h"
#include "vara/source_location/source_location.h"

namespace vantrel_ai_chat::xmodels {

using xdb::AsyncStatus;
using xdb::Content;
using xdb::Message;
using xdb::Role;
using xdb::SharedString;

// A new user message: its content, `Ready`, no provider id, bookmark flag absent.
Message user_message(std::int64_t id, std::int64_t thread_id, std::optional<Content> content);
// A new assistant message: no content yet, `Awaiting`, its mark `Generating`.
Message assistant_message(std::int64_t id, std::int64_t thread_id);

// "Message { id: 1, thread_id: 2, role: Assistant, provider_message_id: None, ... }"
std::string debug_text(const Message& message);

namespace message {

// The keep-test of the bookmark list: true when the entity's message is not `message_id`.
bool message_id_differs(std::int64_t message_id, const dore::Entity<Message>& entity, const dore::App& app);

// Replaces the message's content and notifies it; in the background its row takes the content.
// Nothing happens when the current conversation does not hold the message.
bool update_message_content(dore::App& app, const ChatWindowModels& models, std::int64_t thread_id,
                            std::int64_t message_id, std::optional<Content> content,
                            vara::SourceLocation at = vara::SourceLocation::current());

// Flips the message's bookmark flag and notifies it; a message now bookmarked goes to the front of
// the bookmark list, one no longer bookmarked leaves it. Nothing happens when the current
// conversation does not hold the message.
void change_bookmarked_message(dore::App& app, const ChatWindowModels& models, std::int64_t thread_id,
                               std::int64_t message_id, vara::SourceLocation at = vara::SourceLocation::current());
// Removes the bookmark entries of the message and clears its flag where the current conversation
// shows it; the row is written even when no entity holds the message.
void delete_bookmarked_message(dore::App& app, const ChatWindowModels& models, std::int64_t thread_id,
                               std::int64_t message_id, vara::SourceLocation at = vara::SourceLocation::current());
// Removes the message from its thread's list (announced as a removal) and from the bookmarks at
// once; in the background its attachment files are removed, then its row.
void delete_message(dore::App& app, const ChatWindowModels& models, std::int64_t thread_id, std::int64_t message_id,
                    vara::SourceLocation at = vara::SourceLocation::current());

}  // namespace message
}  // namespace vantrel_ai_chat::xmodels
