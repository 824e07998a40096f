/*
 * Turns calls into SQL on the `messages` table with each value bound as a parameter. Content is
 * encoded to JSON before its statement runs, so an encoding error returns before the database is
 * touched. Reads by thread share one loop that hands decoded rows to a sink, and the callers
 * differ in how they collect them. The overloads that take a pool acquire a connection, hold it
 * for the one call and forward to the overload that takes a connection. Errors travel up through
 * `TRY`.
 */
#include "vantrel-ai-chat/xdb/message/message.h"

#include "vantrel-ai-chat/xdb/content/content_json.h"
#include "vantrel-ai-chat/xdb/statement/rows.h"
#include "vantrel-ai-chat/xdb/xrow/xrow.h"

namespace vantrel_ai_chat::xdb::message {

namespace {

// The two layers of the result mean different things: an error says the content has no stored
// form, while an empty optional is a success that binds as NULL. Text is stored as a JSON string,
// so `kept` becomes `"kept"` with its quotes.
Result<std::optional<std::string>> content_value(const std::optional<Content>& content) {
  if (!content) return std::optional<std::string>();
  auto json = TRY(write_content_json(*content).map_error(vara::context("message content cannot be stored")));
  return std::optional<std::string>(std::move(json));
}

}  // namespace

// `RETURNING` hands back the id from the insert itself, so no second statement has to look it up.
// The columns not listed take the table's defaults.
Result<std::int64_t> create_message(sqlite::Connection& connection, std::int64_t thread_id, Role role,
                                    const std::optional<Content>& content) {
  auto value = TRY(content_value(content));
  return connection.query_integer(
      R"(INSERT INTO "messages" ("thread_id", "role", "content") VALUES (?1, ?2, ?3) RETURNING "id")", thread_id,
      role_text(role), value);
}

Result<void> update_message_content(sqlite::Connection& connection, std::int64_t message_id,
                                    const std::optional<Content>& content) {
  auto value = TRY(content_value(content));
  return update_message_content_json(connection, message_id, value);
}

// The text is bound as it comes, without a check that it is valid JSON. As with the other updates
// by id here, an id that matches no row changes nothing and is still a success.
Result<void> update_message_content_json(sqlite::Connection& connection, std::int64_t message_id,
                                         const std::optional<std::string>& content_json) {
  return connection.execute(R"(UPDATE "messages" SET "content" = ?1 WHERE "messages"."id" = ?2)", content_json,
                            message_id);
}

// An absent id writes NULL, which clears one stored earlier.
Result<void> update_message_provider_message_id(sqlite::Connection& connection, std::int64_t message_id,
                                                std::optional<std::string_view> provider_message_id) {
  return connection.execute(R"(UPDATE "messages" SET "provider_message_id" = ?1 WHERE "messages"."id" = ?2)",
                            provider_message_id, message_id);
}

Result<void> update_message_reply_mark(sqlite::Connection& connection, std::int64_t message_id,
                                       const std::optional<ReplyMark>& mark) {
  // Stays empty for a finished reply, so NULL is written and replaces a `Generating` mark set
  // earlier.
  std::optional<std::string> value;
  if (mark) value = reply_mark_value(*mark);
  return connection.execute(R"(UPDATE "messages" SET "reply_mark" = ?1 WHERE "messages"."id" = ?2)", value, message_id);
}

// The comparison takes the whole stored text, so a failed reply whose error text mentions another
// mark is not touched. A second run finds nothing left to change and returns 0.
Result<std::int64_t> mark_interrupted_replies(sqlite::Connection& connection) {
  TRY(connection.execute(R"(UPDATE "messages" SET "reply_mark" = ?1 WHERE "messages"."reply_mark" = ?2)",
                         reply_mark_value(ReplyMark::interrupted()), reply_mark_value(ReplyMark::generating())));
  // The count belongs to the last statement on this connection, so nothing else may run on it
  // between the update and this call.
  return connection.changes();
}

namespace {

// The messages a thread shows and sends: its newest, oldest first.
constexpr std::int64_t kMessagesPerThread = 1000;

// The messages of `thread_ids`, thread after thread in that order, each handed to
// `sink(index of its thread id, message)`.
template <typename Sink>
Result<void> for_each_message(sqlite::Connection& connection, std::span<const std::int64_t> thread_ids, Sink&& sink) {
  constexpr std::string_view target = "vantrel_ai_chat::xdb::message::read_messages";
  XLOG_DEBUG(target, "read_messages_by_thread_ids, thread_ids={}", id_list(thread_ids));
  std::size_t rows = 0;
  // One query per thread gives each thread its own limit; a single query over all ids would share
  // the 1000 rows among them. With 1500 messages the inner select takes the last 1000 from the
  // newest down, and the outer one turns them round to ascending id. A thread id given twice is
  // read twice. When a later query fails the sink has already received the earlier threads'
  // messages; the callers drop them by returning the error.
  for (std::size_t i = 0; i < thread_ids.size(); ++i) {
    // The newest through the thread id index, then put back in their order.
    rows += TRY(query_rows_each(
        connection,
        R"(SELECT "id", "thread_id", "role", "content", "is_pinned", "provider_message_id", "reply_mark" FROM (SELECT "id", "thread_id", "role", "content", "is_pinned", "provider_message_id", "reply_mark" FROM "messages" WHERE "messages"."thread_id" = ?1 ORDER BY "id" DESC LIMIT ?2) ORDER BY "id")",
        [&](Message&& message) { sink(i, std::move(message)); }, xrow::read_message_row, target, thread_ids[i],
        kMessagesPerThread));
  }
  XLOG_DEBUG(target, "rows.len={}", rows);
  return {};
}

}  // namespace

Result<std::vector<Message>> read_messages(sqlite::Connection& connection, std::span<const std::int64_t> thread_ids) {
  std::vector<Message> messages;
  TRY(for_each_message(connection, thread_ids,
                       [&](std::size_t, Message&& message) { messages.push_back(std::move(message)); }));
  return messages;
}

Result<std::vector<std::vector<Message>>> read_messages_by_thread(sqlite::Connection& connection,
                                                                  std::span<const std::int64_t> thread_ids) {
  // Sized before the read, so that the index handed to the sink is always in range and a thread
  // without messages keeps its empty list in place.
  std::vector<std::vector<Message>> lists(thread_ids.size());
  TRY(for_each_message(connection, thread_ids,
                       [&](std::size_t thread, Message&& message) { lists[thread].push_back(std::move(message)); }));
  return lists;
}

Result<std::vector<Message>> read_messages(sqlite::Pool& pool, std::span<const std::int64_t> thread_ids) {
  auto connection = TRY(pool.acquire());
  return read_messages(*connection, thread_ids);
}

// The select leaves out `provider_message_id` and `reply_mark`, so a message read here must not be
// taken for the full row. Unpinned rows hold NULL, which does not compare equal to TRUE, so the
// filter passes over them.
Result<std::vector<Message>> read_pinned_messages(sqlite::Connection& connection) {
  constexpr std::string_view target = "vantrel_ai_chat::xdb::message::read_pinned_messages";
  XLOG_DEBUG(target, "read_pinned_messages");
  std::vector<Message> messages;
  auto rows = TRY(query_rows(
      connection,
      R"(SELECT "id", "thread_id", "role", "content", "is_pinned" FROM "messages" WHERE "messages"."is_pinned" = TRUE LIMIT 1000)",
      messages, xrow::read_message_row, target));
  XLOG_DEBUG(target, "rows.len={}", rows);
  return messages;
}

Result<std::vector<Message>> read_pinned_messages(sqlite::Pool& pool) {
  auto connection = TRY(pool.acquire());
  return read_pinned_messages(*connection);
}

// `false` is stored as NULL, not as 0, so a row that was unpinned looks the same as one that was
// never pinned.
Result<void> update_message_is_pinned(sqlite::Connection& connection, std::int64_t message_id, bool is_pinned) {
  return connection.execute(R"(UPDATE "messages" SET "is_pinned" = ?1 WHERE "messages"."id" = ?2)",
                            flag_value(is_pinned), message_id);
}

Result<void> update_message_is_pinned(sqlite::Pool& pool, std::int64_t message_id, bool is_pinned) {
  auto connection = TRY(pool.acquire());
  return update_message_is_pinned(*connection, message_id, is_pinned);
}

// Deleting an id that does not exist removes no row and still succeeds.
Result<void> delete_message(sqlite::Connection& connection, std::int64_t message_id) {
  XLOG_DEBUG("vantrel_ai_chat::xdb::message::delete_message", "delete_message, message_id={}", message_id);
  return connection.execute(R"(DELETE FROM "messages" WHERE "messages"."id" = ?1)", message_id);
}

Result<void> delete_message(sqlite::Pool& pool, std::int64_t message_id) {
  auto connection = TRY(pool.acquire());
  return delete_message(*connection, message_id);
}

}  // namespace vantrel_ai_chat::xdb::message
