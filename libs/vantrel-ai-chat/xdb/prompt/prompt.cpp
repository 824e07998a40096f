/*
 * Reads and edits the prompts table of the chat store. Each operation comes in two forms: one runs
 * the SQL on a connection the caller holds, the other borrows a connection from the pool and
 * passes it to the first. Values are bound as parameters, so quotes in a name or content need no
 * escaping here.
 */
#include "vantrel-ai-chat/xdb/prompt/prompt.h"

#include "vantrel-ai-chat/xdb/statement/rows.h"
#include "vantrel-ai-chat/xdb/xrow/xrow.h"

namespace vantrel_ai_chat::xdb::prompt {

Result<std::vector<Prompt>> read_prompts(sqlite::Connection& connection) {
  constexpr std::string_view target = "vantrel_ai_chat::xdb::prompt::read_prompts";
  XLOG_DEBUG(target, "read_prompts");
  std::vector<Prompt> prompts;
  // Ordering by id gives a stable list, with seeded prompts ahead of later ones. Past 1000 rows
  // the highest ids are left out.
  auto rows = TRY(query_rows(connection, R"(SELECT "id", "name", "content" FROM "prompts" ORDER BY "id" LIMIT 1000)",
                             prompts, xrow::read_prompt_row, target));
  XLOG_DEBUG(target, "prompt_rows.len={}", rows);
  return prompts;
}

// The borrowed connection is held by a local, so it stays in use until the read is done.
Result<std::vector<Prompt>> read_prompts(sqlite::Pool& pool) {
  auto connection = TRY(pool.acquire());
  return read_prompts(*connection);
}

Result<std::int64_t> create_prompt(sqlite::Connection& connection, std::string_view name, std::string_view content) {
  // RETURNING hands back the new id from the INSERT itself, so no second query is needed.
  return connection.query_integer(R"(INSERT INTO "prompts" ("name", "content") VALUES (?1, ?2) RETURNING "id")", name,
                                  content);
}

Result<std::int64_t> create_prompt(sqlite::Pool& pool, std::string_view name, std::string_view content) {
  auto connection = TRY(pool.acquire());
  return create_prompt(*connection, name, content);
}

Result<void> update_prompt(sqlite::Connection& connection, std::int64_t prompt_id, std::string_view name,
                           std::string_view content) {
  // An id without a row is no error in SQL: the statement simply matches nothing.
  return connection.execute(R"(UPDATE "prompts" SET "name" = ?1, "content" = ?2 WHERE "prompts"."id" = ?3)", name,
                            content, prompt_id);
}

Result<void> update_prompt(sqlite::Pool& pool, std::int64_t prompt_id, std::string_view name,
                           std::string_view content) {
  auto connection = TRY(pool.acquire());
  return update_prompt(*connection, prompt_id, name, content);
}

Result<void> delete_prompt(sqlite::Connection& connection, std::int64_t prompt_id) {
  XLOG_DEBUG("vantrel_ai_chat::xdb::prompt::delete_prompt", "delete_prompt, prompt_id={}", prompt_id);
  // AUTOINCREMENT keeps SQLite from giving a deleted id to a later prompt.
  return connection.execute(R"(DELETE FROM "prompts" WHERE "prompts"."id" = ?1)", prompt_id);
}

Result<void> delete_prompt(sqlite::Pool& pool, std::int64_t prompt_id) {
  auto connection = TRY(pool.acquire());
  return delete_prompt(*connection, prompt_id);
}

}  // namespace vantrel_ai_chat::xdb::prompt
