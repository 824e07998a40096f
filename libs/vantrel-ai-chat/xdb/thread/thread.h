// Statements on the `threads` table, one function each, and the conversation read that loads a
// conversation's threads together with their messages. Values are bound as parameters. Each runs
// on a given connection or on one taken from the pool.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "vantrel-ai-chat/xdb/records/thread.h"
#include "vantrel-ai-chat/xdb/sqlite/sqlite.h"
#include "vara/error/error.h"

namespace vantrel_ai_chat::xdb::thread {

using vara::Result;

// Runs on the given connection: the engine's open transaction, or a pooled connection.
Result<std::int64_t> create_thread(sqlite::Connection& executor, std::int64_t conversation_id,
                                   const TransientThread& draft);
// Inside the caller's transaction (the thread limit is checked and kept in one).
Result<std::int64_t> count_threads_in(sqlite::Connection& connection, std::int64_t conversation_id);
// In a transaction of its own that is rolled back.
Result<std::int64_t> count_threads(sqlite::Connection& connection, std::int64_t conversation_id);
Result<std::int64_t> count_threads(sqlite::Pool& pool, std::int64_t conversation_id);
// The conversation's threads in row order, at most 10.
Result<std::vector<Thread>> read_conversation_threads(sqlite::Connection& connection, std::int64_t conversation_id);
Result<std::vector<Thread>> read_conversation_threads(sqlite::Pool& pool, std::int64_t conversation_id);
// Those threads each with their own messages, ascending id. Fails as a whole on the first error.
Result<std::vector<ThreadMessages>> read_conversation_threads_messages(sqlite::Connection& connection,
                                                                       std::int64_t conversation_id);
Result<std::vector<ThreadMessages>> read_conversation_threads_messages(sqlite::Pool& pool,
                                                                       std::int64_t conversation_id);
// Writes every setting but the reasoning effort, which has its own update.
Result<void> update_thread(sqlite::Connection& connection, const Thread& thread);
Result<void> update_thread(sqlite::Pool& pool, const Thread& thread);
Result<void> update_thread_reasoning_effort(sqlite::Connection& connection, std::int64_t thread_id,
                                            std::optional<ReasoningEffort> reasoning_effort);
Result<void> update_thread_reasoning_effort(sqlite::Pool& pool, std::int64_t thread_id,
                                            std::optional<ReasoningEffort> reasoning_effort);
Result<void> update_thread_provider_id_model_id(sqlite::Connection& connection, std::int64_t thread_id,
                                                std::string_view provider_id, std::string_view model_id);
Result<void> update_thread_provider_id_model_id(sqlite::Pool& pool, std::int64_t thread_id,
                                                std::string_view provider_id, std::string_view model_id);
// Its messages go with it (cascading foreign key).
Result<void> delete_thread(sqlite::Connection& connection, std::int64_t thread_id);
Result<void> delete_thread(sqlite::Pool& pool, std::int64_t thread_id);

}  // namespace vantrel_ai_chat::xdb::thread
