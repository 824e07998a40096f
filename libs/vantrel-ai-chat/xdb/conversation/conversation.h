// Statements on the `conversations` table, one function each. Values are bound as parameters. Each
// runs on a connection the caller holds, or takes one from the pool itself.
// Reads skip (and log) a row they cannot decode. None of them touches an entity.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "vantrel-ai-chat/xdb/records/conversation_preview.h"
#include "vantrel-ai-chat/xdb/sqlite/sqlite.h"
#include "vara/error/error.h"

namespace vantrel_ai_chat::xdb::conversation {

using vara::Result;

// Runs on the caller's transaction, which also creates the conversation's threads.
Result<std::int64_t> create_conversation(sqlite::Connection& transaction, std::optional<std::string_view> provider_id,
                                         bool is_temporary, bool is_web_search_enabled);
// Non-temporary conversations, newest updated_at first, at most 1000.
Result<std::vector<ConversationPreview>> read_conversation_previews(sqlite::Connection& connection);
Result<std::vector<ConversationPreview>> read_conversation_previews(sqlite::Pool& pool);
// Ids of temporary conversations, newest updated_at first, at most 1000.
Result<std::vector<std::int64_t>> read_temporary_conversations(sqlite::Connection& connection);
Result<std::vector<std::int64_t>> read_temporary_conversations(sqlite::Pool& pool);
Result<void> update_conversation_name(sqlite::Connection& connection, std::int64_t conversation_id,
                                      std::string_view name);
Result<void> update_conversation_name(sqlite::Pool& pool, std::int64_t conversation_id, std::string_view name);
Result<void> update_conversation_provider_id(sqlite::Connection& connection, std::int64_t conversation_id,
                                             std::string_view provider_id);
Result<void> update_conversation_provider_id(sqlite::Pool& pool, std::int64_t conversation_id,
                                             std::string_view provider_id);
Result<void> update_conversation_is_pinned(sqlite::Connection& connection, std::int64_t conversation_id,
                                           bool is_pinned);
Result<void> update_conversation_is_pinned(sqlite::Pool& pool, std::int64_t conversation_id, bool is_pinned);
Result<void> update_conversation_is_temporary(sqlite::Connection& connection, std::int64_t conversation_id,
                                              bool is_temporary);
Result<void> update_conversation_is_temporary(sqlite::Pool& pool, std::int64_t conversation_id, bool is_temporary);
Result<void> update_conversation_is_web_search_enabled(sqlite::Connection& connection, std::int64_t conversation_id,
                                                       bool is_web_search_enabled);
Result<void> update_conversation_is_web_search_enabled(sqlite::Pool& pool, std::int64_t conversation_id,
                                                       bool is_web_search_enabled);
// Its threads and their messages go with it (cascading foreign keys).
Result<void> delete_conversation(sqlite::Connection& connection, std::int64_t conversation_id);
Result<void> delete_conversation(sqlite::Pool& pool, std::int64_t conversation_id);

}  // namespace vantrel_ai_chat::xdb::conversation
