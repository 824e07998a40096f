// Statements on the `messages` table, one function each. Creation and the content and provider id
// updates run on a connection the caller holds (the chat engine runs a turn's two inserts, or an
// update and the provider id update, on one connection); the others run on a given connection
// or take one from the pool.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "vantrel-ai-chat/xdb/content/content.h"
#include "vantrel-ai-chat/xdb/records/message.h"
#include "vantrel-ai-chat/xdb/sqlite/sqlite.h"
#include "vara/error/error.h"

namespace vantrel_ai_chat::xdb::message {

using vara::Result;

// Content that cannot be stored (a part kind with no stored form) fails the call and inserts
// nothing. Absent content is stored as NULL.
Result<std::int64_t> create_message(sqlite::Connection& connection, std::int64_t thread_id, Role role,
                                    const std::optional<Content>& content);
// Content that cannot be stored fails the call and leaves the stored content as it was.
Result<void> update_message_content(sqlite::Connection& connection, std::int64_t message_id,
                                    const std::optional<Content>& content);
// The same with content already encoded by `write_content_json` (NULL when absent).
Result<void> update_message_content_json(sqlite::Connection& connection, std::int64_t message_id,
                                         const std::optional<std::string>& content_json);
Result<void> update_message_provider_message_id(sqlite::Connection& connection, std::int64_t message_id,
                                                std::optional<std::string_view> provider_message_id);

// The reply's mark (none: the reply finished), behind which the row's earlier writes stay.
Result<void> update_message_reply_mark(sqlite::Connection& connection, std::int64_t message_id,
                                       const std::optional<ReplyMark>& mark);
// Marks every reply still `Generating` as `Interrupted`: the program that wrote it ended first.
// Runs at the start, before any generation of this run exists; returns how many it marked.
Result<std::int64_t> mark_interrupted_replies(sqlite::Connection& connection);

// The messages of the given threads, thread after thread in the order given: each thread's newest
// 1000, ascending id (a longer thread shows and sends its latest turns, not its first ones).
Result<std::vector<Message>> read_messages(sqlite::Connection& connection, std::span<const std::int64_t> thread_ids);
Result<std::vector<Message>> read_messages(sqlite::Pool& pool, std::span<const std::int64_t> thread_ids);
// The same read with the messages put in one list per thread id, in the order of `thread_ids`.
Result<std::vector<std::vector<Message>>> read_messages_by_thread(sqlite::Connection& connection,
                                                                  std::span<const std::int64_t> thread_ids);
// Bookmarked messages in id order, at most 1000; they carry no provider message id.
Result<std::vector<Message>> read_pinned_messages(sqlite::Connection& connection);
Result<std::vector<Message>> read_pinned_messages(sqlite::Pool& pool);
Result<void> update_message_is_pinned(sqlite::Connection& connection, std::int64_t message_id, bool is_pinned);
Result<void> update_message_is_pinned(sqlite::Pool& pool, std::int64_t message_id, bool is_pinned);
Result<void> delete_message(sqlite::Connection& connection, std::int64_t message_id);
Result<void> delete_message(sqlite::Pool& pool, std::int64_t message_id);

}  // namespace vantrel_ai_chat::xdb::message
