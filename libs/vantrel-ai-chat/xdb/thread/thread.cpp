/*
 * Each function binds its values to one SQL statement and returns the engine's error unchanged to
 * the caller. The overloads that take a pool acquire a connection, hold it for the whole call and
 * pass on to the overload that does the work, so an acquire failure comes back like a statement
 * error. The conversation read works in two steps, first the threads and then the messages for
 * their ids, and joins the two by position.
 */
#include "vantrel-ai-chat/xdb/thread/thread.h"

#include "vantrel-ai-chat/xdb/message/message.h"
#include "vantrel-ai-chat/xdb/statement/rows.h"
#include "vantrel-ai-chat/xdb/xrow/xrow.h"

namespace vantrel_ai_chat::xdb::thread {

namespace {

// An absent effort stays empty and is stored as NULL; a present one becomes its text, for example
// `Three` becomes "THREE".
std::optional<std::string_view> effort_value(std::optional<ReasoningEffort> effort) {
  if (!effort) return std::nullopt;
  return reasoning_effort_text(*effort);
}

}  // namespace

Result<std::int64_t> create_thread(sqlite::Connection& executor, std::int64_t conversation_id,
                                   const TransientThread& draft) {
  // RETURNING hands back the new row's id from the same statement. The arguments follow the column
  // list, not the field order of `ThreadSettings`: the system prompt is ?5 and the message limit
  // ?6. A change to the list must move the arguments with it.
  return executor.query_integer(
      R"(INSERT INTO "threads" ("conversation_id", "provider_id", "model_id", "reasoning_effort", "system_prompt", "message_context_limit", "output_token_limit", "temperature", "presence_penalty", "frequency_penalty", "top_p", "top_k") VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12) RETURNING "id")",
      conversation_id, draft.provider_id, draft.model_id, effort_value(draft.reasoning_effort), draft.system_prompt,
      draft.message_context_limit, draft.output_token_limit, draft.temperature, draft.presence_penalty,
      draft.frequency_penalty, draft.top_p, draft.top_k);
}

Result<std::int64_t> count_threads_in(sqlite::Connection& connection, std::int64_t conversation_id) {
  return connection.query_integer(
      R"(SELECT COUNT("threads"."id") FROM "threads" WHERE "threads"."conversation_id" = ?1)", conversation_id);
}

// Must not be called with a transaction open, because SQLite refuses a nested BEGIN;
// `count_threads_in` serves that case.
Result<std::int64_t> count_threads(sqlite::Connection& connection, std::int64_t conversation_id) {
  TRY(connection.execute_script("BEGIN"));
  auto count = count_threads_in(connection, conversation_id);
  // Runs before either result is checked, so that a failed count does not return early and leave
  // the connection inside the transaction.
  auto rolled_back = connection.execute_script("ROLLBACK");
  // The count's error is reported ahead of a rollback error.
  auto value = TRY(std::move(count));
  TRY(std::move(rolled_back));
  return value;
}

Result<std::int64_t> count_threads(sqlite::Pool& pool, std::int64_t conversation_id) {
  auto connection = TRY(pool.acquire());
  return count_threads(*connection, conversation_id);
}

// The limit applies to stored rows, before decoding. If one of ten rows cannot be decoded, it is
// logged and skipped: `rows` is 10 and nine threads are returned, without an error.
Result<std::vector<Thread>> read_conversation_threads(sqlite::Connection& connection, std::int64_t conversation_id) {
  constexpr std::string_view target = "vantrel_ai_chat::xdb::thread::read_conversation_threads_messages";
  std::vector<Thread> threads;
  auto rows = TRY(query_rows(
      connection,
      R"(SELECT "id", "conversation_id", "provider_id", "model_id", "message_context_limit", "output_token_limit", "system_prompt", "reasoning_effort", "temperature", "presence_penalty", "frequency_penalty", "top_p", "top_k" FROM "threads" WHERE "threads"."conversation_id" = ?1 LIMIT 10)",
      threads, xrow::read_thread_row, target, conversation_id));
  XLOG_DEBUG(target, "conversation_id={}, rows.len={}", conversation_id, rows);
  return threads;
}

Result<std::vector<Thread>> read_conversation_threads(sqlite::Pool& pool, std::int64_t conversation_id) {
  auto connection = TRY(pool.acquire());
  return read_conversation_threads(*connection, conversation_id);
}

// Both reads use the same connection but open no transaction here, so a caller that needs one
// snapshot of threads and messages must already be in one.
Result<std::vector<ThreadMessages>> read_conversation_threads_messages(sqlite::Connection& connection,
                                                                       std::int64_t conversation_id) {
  constexpr std::string_view target = "vantrel_ai_chat::xdb::thread::read_conversation_threads_messages";
  auto threads = TRY(read_conversation_threads(connection, conversation_id));
  // The ids are copied out before the threads are moved into the result, and they keep the
  // threads' order.
  std::vector<std::int64_t> thread_ids;
  thread_ids.reserve(threads.size());
  for (const auto& thread : threads) thread_ids.push_back(thread.id);
  XLOG_DEBUG(target, "thread_ids={}", id_list(thread_ids));
  std::vector<ThreadMessages> result;
  result.reserve(threads.size());
  for (auto& thread : threads) result.push_back(ThreadMessages{std::move(thread), {}});
  // A conversation without threads is an empty result, not an error, and needs no message query.
  if (thread_ids.empty()) return result;
  auto lists = TRY(message::read_messages_by_thread(connection, thread_ids));
  // Pairs by index: `lists[i]` must belong to `thread_ids[i]`, with an empty list for a thread
  // that has no messages. Sorting or filtering either side alone would give threads the wrong
  // messages.
  for (std::size_t i = 0; i < result.size(); ++i) result[i].messages = std::move(lists[i]);
  return result;
}

Result<std::vector<ThreadMessages>> read_conversation_threads_messages(sqlite::Pool& pool,
                                                                       std::int64_t conversation_id) {
  auto connection = TRY(pool.acquire());
  return read_conversation_threads_messages(*connection, conversation_id);
}

// Overwrites all ten columns, so a setting left empty in `thread` is cleared to NULL rather than
// kept; pass the full settings, not just the changed ones. The conversation id is not written. An
// id that matches no row changes nothing, which SQL does not count as an error.
Result<void> update_thread(sqlite::Connection& connection, const Thread& thread) {
  return connection.execute(
      R"(UPDATE "threads" SET "provider_id" = ?1, "model_id" = ?2, "message_context_limit" = ?3, "system_prompt" = ?4, "output_token_limit" = ?5, "temperature" = ?6, "presence_penalty" = ?7, "frequency_penalty" = ?8, "top_p" = ?9, "top_k" = ?10 WHERE "threads"."id" = ?11)",
      thread.settings.provider_id, thread.settings.model_id, thread.settings.message_context_limit,
      thread.settings.system_prompt, thread.settings.output_token_limit, thread.settings.temperature,
      thread.settings.presence_penalty, thread.settings.frequency_penalty, thread.settings.top_p, thread.settings.top_k,
      thread.id);
}

Result<void> update_thread(sqlite::Pool& pool, const Thread& thread) {
  auto connection = TRY(pool.acquire());
  return update_thread(*connection, thread);
}

// An empty effort clears the column to NULL.
Result<void> update_thread_reasoning_effort(sqlite::Connection& connection, std::int64_t thread_id,
                                            std::optional<ReasoningEffort> reasoning_effort) {
  return connection.execute(R"(UPDATE "threads" SET "reasoning_effort" = ?1 WHERE "threads"."id" = ?2)",
                            effort_value(reasoning_effort), thread_id);
}

Result<void> update_thread_reasoning_effort(sqlite::Pool& pool, std::int64_t thread_id,
                                            std::optional<ReasoningEffort> reasoning_effort) {
  auto connection = TRY(pool.acquire());
  return update_thread_reasoning_effort(*connection, thread_id, reasoning_effort);
}

// Sets both columns in one statement, so no reader sees the new provider with the old model.
Result<void> update_thread_provider_id_model_id(sqlite::Connection& connection, std::int64_t thread_id,
                                                std::string_view provider_id, std::string_view model_id) {
  return connection.execute(R"(UPDATE "threads" SET "provider_id" = ?1, "model_id" = ?2 WHERE "threads"."id" = ?3)",
                            provider_id, model_id, thread_id);
}

Result<void> update_thread_provider_id_model_id(sqlite::Pool& pool, std::int64_t thread_id,
                                                std::string_view provider_id, std::string_view model_id) {
  auto connection = TRY(pool.acquire());
  return update_thread_provider_id_model_id(*connection, thread_id, provider_id, model_id);
}

// Deleting an id that does not exist succeeds and changes nothing. SQLite carries out the cascade
// to the messages only on a connection where foreign key enforcement is on.
Result<void> delete_thread(sqlite::Connection& connection, std::int64_t thread_id) {
  XLOG_DEBUG("vantrel_ai_chat::xdb::thread::delete_thread", "delete_thread, thread_id={}", thread_id);
  return connection.execute(R"(DELETE FROM "threads" WHERE "threads"."id" = ?1)", thread_id);
}

Result<void> delete_thread(sqlite::Pool& pool, std::int64_t thread_id) {
  auto connection = TRY(pool.acquire());
  return delete_thread(*connection, thread_id);
}

}  // namespace vantrel_ai_chat::xdb::thread
