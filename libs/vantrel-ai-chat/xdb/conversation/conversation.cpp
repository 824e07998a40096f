/*
 * Runs the SQL statements for conversations, one per operation. The overloads taking a connection
 * hold the statement; those taking a pool borrow a connection, call the first kind and give the
 * connection back on return, or pass on the error if none could be had. Creating has no pool form,
 * since it belongs to the caller's transaction. The flags go through flag_value, which stores true
 * as 1 and false as NULL, and the WHERE clauses of the two reads are written to match that.
 */
#include "vantrel-ai-chat/xdb/conversation/conversation.h"

#include "vantrel-ai-chat/xdb/statement/rows.h"
#include "vantrel-ai-chat/xdb/xrow/xrow.h"

namespace vantrel_ai_chat::xdb::conversation {

// The id is usable by others only once the caller commits; after a rollback it names no row. The
// name and the pinned flag are not in the column list and so get the table's defaults.
Result<std::int64_t> create_conversation(sqlite::Connection& transaction, std::optional<std::string_view> provider_id,
                                         bool is_temporary, bool is_web_search_enabled) {
  XLOG_DEBUG("vantrel_ai_chat::xdb::conversation::create_conversation", "create_conversation, provider_id={}",
             provider_id ? fmt::format("Some(\"{}\")", *provider_id) : std::string("None"));
  // RETURNING hands back the new id from the insert itself, so no second query is needed.
  return transaction.query_integer(
      R"(INSERT INTO "conversations" ("provider_id", "is_temporary", "is_web_search_enabled") VALUES (?1, ?2, ?3) RETURNING "id")",
      provider_id, flag_value(is_temporary), flag_value(is_web_search_enabled));
}

// The order comes from updated_at alone; pinned conversations are not moved to the front here.
Result<std::vector<ConversationPreview>> read_conversation_previews(sqlite::Connection& connection) {
  constexpr std::string_view target = "vantrel_ai_chat::xdb::conversation::read_conversation_previews";
  XLOG_DEBUG(target, "read_conversation_previews");
  std::vector<ConversationPreview> previews;
  // query_rows fills previews and returns a number used just for the log. The IS NULL test is
  // needed because a cleared flag is stored as NULL, and in SQL NULL = FALSE is not true; without
  // it ordinary conversations would drop out.
  auto rows = TRY(query_rows(
      connection,
      R"(SELECT "id", "name", "provider_id", "is_pinned", "is_temporary", "is_web_search_enabled" FROM "conversations" WHERE "conversations"."is_temporary" IS NULL OR "conversations"."is_temporary" = FALSE ORDER BY "updated_at" DESC LIMIT 1000)",
      previews, xrow::read_conversation_preview_row, target));
  XLOG_DEBUG(target, "read_conversation_previews, rows.len={}", rows);
  return previews;
}

Result<std::vector<ConversationPreview>> read_conversation_previews(sqlite::Pool& pool) {
  auto connection = TRY(pool.acquire());
  return read_conversation_previews(*connection);
}

// A NULL flag does not satisfy "= TRUE", so no extra test is needed here. With more than 1000
// temporary conversations one call returns the newest 1000, and the older ones are left out.
Result<std::vector<std::int64_t>> read_temporary_conversations(sqlite::Connection& connection) {
  constexpr std::string_view target = "vantrel_ai_chat::xdb::conversation::read_temporary_conversations";
  XLOG_DEBUG(target, "read_temporary_conversation_ids");
  std::vector<std::int64_t> ids;
  auto rows = TRY(query_rows(
      connection,
      R"(SELECT "id" FROM "conversations" WHERE "conversations"."is_temporary" = TRUE ORDER BY "updated_at" DESC LIMIT 1000)",
      ids, [](const sqlite::Row& row) { return xrow::required_integer(row, "id"); }, target));
  XLOG_DEBUG(target, "rows.len={}", rows);
  return ids;
}

Result<std::vector<std::int64_t>> read_temporary_conversations(sqlite::Pool& pool) {
  auto connection = TRY(pool.acquire());
  return read_temporary_conversations(*connection);
}

// An id without a row changes nothing and is still a success, because the result carries no row
// count; the same holds for the other updates. The name is stored exactly as given, line feeds
// included.
Result<void> update_conversation_name(sqlite::Connection& connection, std::int64_t conversation_id,
                                      std::string_view name) {
  return connection.execute(R"(UPDATE "conversations" SET "name" = ?1 WHERE "conversations"."id" = ?2)", name,
                            conversation_id);
}

// Two calls on the pool may run on different connections. Changes that must succeed or fail
// together need the connection overloads inside one transaction.
Result<void> update_conversation_name(sqlite::Pool& pool, std::int64_t conversation_id, std::string_view name) {
  auto connection = TRY(pool.acquire());
  return update_conversation_name(*connection, conversation_id, name);
}

// Takes a plain string_view, so unlike create_conversation it has no way to clear the provider
// back to NULL.
Result<void> update_conversation_provider_id(sqlite::Connection& connection, std::int64_t conversation_id,
                                             std::string_view provider_id) {
  return connection.execute(R"(UPDATE "conversations" SET "provider_id" = ?1 WHERE "conversations"."id" = ?2)",
                            provider_id, conversation_id);
}

Result<void> update_conversation_provider_id(sqlite::Pool& pool, std::int64_t conversation_id,
                                             std::string_view provider_id) {
  auto connection = TRY(pool.acquire());
  return update_conversation_provider_id(*connection, conversation_id, provider_id);
}

// Unpinning binds NULL, not 0, so a query for unpinned rows has to test for NULL as well.
Result<void> update_conversation_is_pinned(sqlite::Connection& connection, std::int64_t conversation_id,
                                           bool is_pinned) {
  return connection.execute(R"(UPDATE "conversations" SET "is_pinned" = ?1 WHERE "conversations"."id" = ?2)",
                            flag_value(is_pinned), conversation_id);
}

Result<void> update_conversation_is_pinned(sqlite::Pool& pool, std::int64_t conversation_id, bool is_pinned) {
  auto connection = TRY(pool.acquire());
  return update_conversation_is_pinned(*connection, conversation_id, is_pinned);
}

// Changing this flag moves the conversation between the two reads above: true takes it out of the
// previews and into the temporary ids, false does the reverse.
Result<void> update_conversation_is_temporary(sqlite::Connection& connection, std::int64_t conversation_id,
                                              bool is_temporary) {
  return connection.execute(R"(UPDATE "conversations" SET "is_temporary" = ?1 WHERE "conversations"."id" = ?2)",
                            flag_value(is_temporary), conversation_id);
}

Result<void> update_conversation_is_temporary(sqlite::Pool& pool, std::int64_t conversation_id, bool is_temporary) {
  auto connection = TRY(pool.acquire());
  return update_conversation_is_temporary(*connection, conversation_id, is_temporary);
}

// Affects this flag on the row alone; the provider stays as it was.
Result<void> update_conversation_is_web_search_enabled(sqlite::Connection& connection, std::int64_t conversation_id,
                                                       bool is_web_search_enabled) {
  return connection.execute(
      R"(UPDATE "conversations" SET "is_web_search_enabled" = ?1 WHERE "conversations"."id" = ?2)",
      flag_value(is_web_search_enabled), conversation_id);
}

Result<void> update_conversation_is_web_search_enabled(sqlite::Pool& pool, std::int64_t conversation_id,
                                                       bool is_web_search_enabled) {
  auto connection = TRY(pool.acquire());
  return update_conversation_is_web_search_enabled(*connection, conversation_id, is_web_search_enabled);
}

// SQLite follows cascading foreign keys only on connections that have their enforcement switched
// on. The statement removes rows, not the files named in message contents, so a caller that wants
// those gone must read the contents first.
Result<void> delete_conversation(sqlite::Connection& connection, std::int64_t conversation_id) {
  XLOG_DEBUG("vantrel_ai_chat::xdb::conversation::delete_conversation", "delete_conversation, conversation_id={}",
             conversation_id);
  return connection.execute(R"(DELETE FROM "conversations" WHERE "conversations"."id" = ?1)", conversation_id);
}

Result<void> delete_conversation(sqlite::Pool& pool, std::int64_t conversation_id) {
  auto connection = TRY(pool.acquire());
  return delete_conversation(*connection, conversation_id);
}

}  // namespace vantrel_ai_chat::xdb::conversation
