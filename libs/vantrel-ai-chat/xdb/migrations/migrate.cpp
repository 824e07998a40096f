/*
 * Defines the SQLite schema of the chat store as an ordered list of SQL steps and runs it on a
 * connection. The list is built anew on each call of migrate() and handed to the sqlite layer,
 * which does the running. One step carries data in place of schema: its SQL is assembled from the
 * seeded prompts, so their wording is part of that step's checksum. Later steps build on earlier
 * ones, as a column or an index needs its table, so the order of the list matters.
 */
#include "vantrel-ai-chat/xdb/migrations/migrate.h"

#include "vantrel-ai-chat/xdb/prompt/seeded_prompts.h"

namespace vantrel_ai_chat::xdb {

namespace {

// A text literal of the migration SQL: single quotes, inner single quotes doubled.
void append_literal(std::string& out, std::string_view text) {
  // Spongebob's comes out as 'Spongebob''s'. Both outer quotes are added here, so callers pass the
  // bare text.
  out.push_back('\'');
  for (char c : text) {
    // In SQLite a lone quote would end the literal early, while a pair reads back as one quote. A
    // backslash has no special meaning there, so it is copied as it stands, like line breaks and
    // bytes beyond ASCII.
    if (c == '\'') out.push_back('\'');
    out.push_back(c);
  }
  out.push_back('\'');
}

// The checksum of migration 13 with the seeded texts of the first releases.
constexpr std::string_view kFirstPromptsChecksum =
    "03485CAD03D6CA3C16122C22A912D1D0D12317038E9D7CEC443A841C3B80CECA311B6707B41E1E991D5739C36F5ECDFE";

}  // namespace

// Walks the prompts in their given order, which decides the ids: a new table numbers its rows from
// 1, so the first prompt gets id 1. Spacing, column order and quoting are covered by the checksum
// too, so even a change of layout that leaves the rows equal makes a different migration 13.
std::string insert_prompts_sql() {
  std::string sql = R"(INSERT INTO "prompts" ("name", "content") VALUES )";
  bool first = true;
  for (const auto& prompt : seeded_prompts()) {
    // The separator goes before each tuple except the first, so no trailing comma is left for
    // SQLite to reject.
    if (!first) sql += ", ";
    first = false;
    sql.push_back('(');
    append_literal(sql, prompt.name);
    sql += ", ";
    append_literal(sql, prompt.content);
    sql.push_back(')');
  }
  return sql;
}

std::vector<sqlite::Migration> migrations() {
  using sqlite::Migration;
  std::vector<Migration> list;
  list.push_back(Migration::make(
      0, "Create conversations table",
      R"(CREATE TABLE IF NOT EXISTS "conversations" ( "id" integer NOT NULL PRIMARY KEY AUTOINCREMENT, "name" varchar, "provider_id" varchar, "updated_at" datetime_text DEFAULT CURRENT_TIMESTAMP, "created_at" datetime_text DEFAULT CURRENT_TIMESTAMP ))"));
  // Deleting a conversation takes its threads along, and through the next table their messages, on
  // connections where SQLite's foreign key enforcement is switched on.
  list.push_back(Migration::make(
      1, "Create threads table",
      R"(CREATE TABLE IF NOT EXISTS "threads" ( "id" integer NOT NULL PRIMARY KEY AUTOINCREMENT, "conversation_id" integer NOT NULL, "provider_id" varchar, "model_id" varchar, "updated_at" datetime_text DEFAULT CURRENT_TIMESTAMP, "created_at" datetime_text DEFAULT CURRENT_TIMESTAMP, FOREIGN KEY ("conversation_id") REFERENCES "conversations" ("id") ON DELETE CASCADE ON UPDATE CASCADE ))"));
  list.push_back(Migration::make(
      2, "Create messages table",
      R"(CREATE TABLE IF NOT EXISTS "messages" ( "id" integer NOT NULL PRIMARY KEY AUTOINCREMENT, "thread_id" integer NOT NULL, "role" varchar NOT NULL, "content" varchar, "updated_at" datetime_text DEFAULT CURRENT_TIMESTAMP, "created_at" datetime_text DEFAULT CURRENT_TIMESTAMP, FOREIGN KEY ("thread_id") REFERENCES "threads" ("id") ON DELETE CASCADE ON UPDATE CASCADE ))"));
  // The columns added from here on have neither NOT NULL nor a default, so rows that exist already
  // read NULL in them.
  list.push_back(Migration::make(3, "Create thread message context limit column",
                                 R"(ALTER TABLE "threads" ADD COLUMN "message_context_limit" integer)"));
  list.push_back(Migration::make(4, "Create thread output token limit column",
                                 R"(ALTER TABLE "threads" ADD COLUMN "output_token_limit" integer)"));
  list.push_back(Migration::make(5, "Create thread temperature column",
                                 R"(ALTER TABLE "threads" ADD COLUMN "temperature" double)"));
  list.push_back(Migration::make(6, "Create thread presence penalty column",
                                 R"(ALTER TABLE "threads" ADD COLUMN "presence_penalty" double)"));
  list.push_back(Migration::make(7, "Create thread frequency penalty column",
                                 R"(ALTER TABLE "threads" ADD COLUMN "frequency_penalty" double)"));
  list.push_back(
      Migration::make(8, "Create thread top p column", R"(ALTER TABLE "threads" ADD COLUMN "top_p" double)"));
  list.push_back(
      Migration::make(9, "Create thread top k column", R"(ALTER TABLE "threads" ADD COLUMN "top_k" integer)"));
  // Without IF NOT EXISTS, here as in the ADD COLUMN steps, a second run would fail: these steps
  // rely on the record of applied versions to run once.
  list.push_back(Migration::make(10, "Create thread conversation id index",
                                 R"(CREATE INDEX "threads_conversation_id_idx" ON "threads" ("conversation_id"))"));
  list.push_back(Migration::make(11, "Create message thread id index",
                                 R"(CREATE INDEX "messages_thread_id_idx" ON "messages" ("thread_id"))"));
  list.push_back(Migration::make(
      12, "Create prompts table",
      R"(CREATE TABLE IF NOT EXISTS "prompts" ( "id" integer NOT NULL PRIMARY KEY AUTOINCREMENT, "name" varchar, "content" varchar, "updated_at" datetime_text DEFAULT CURRENT_TIMESTAMP, "created_at" datetime_text DEFAULT CURRENT_TIMESTAMP ))"));
  // The first seeded texts were replaced; databases seeded with them keep their prompts.
  list.push_back(Migration::make(13, "Insert prompts", insert_prompts_sql())
                     .replacing(sqlite::checksum_from_hex(kFirstPromptsChecksum)));
  list.push_back(Migration::make(14, "Create thread system prompt",
                                 R"(ALTER TABLE "threads" ADD COLUMN "system_prompt" varchar)"));
  list.push_back(Migration::make(15, "Create thread reasoning effort",
                                 R"(ALTER TABLE "threads" ADD COLUMN "reasoning_effort" varchar)"));
  list.push_back(Migration::make(16, "Create conversation is pinned",
                                 R"(ALTER TABLE "conversations" ADD COLUMN "is_pinned" boolean)"));
  list.push_back(
      Migration::make(17, "Create message is pinned", R"(ALTER TABLE "messages" ADD COLUMN "is_pinned" boolean)"));
  list.push_back(Migration::make(18, "Create conversation is temporary",
                                 R"(ALTER TABLE "conversations" ADD COLUMN "is_temporary" boolean)"));
  list.push_back(
      Migration::make(19, "Create conversation is temporary index",
                      R"(CREATE INDEX "conversations_is_temporary_idx" ON "conversations" ("is_temporary"))"));
  list.push_back(Migration::make(20, "Create conversation is web search enabled",
                                 R"(ALTER TABLE "conversations" ADD COLUMN "is_web_search_enabled" boolean)"));
  list.push_back(Migration::make(21, "Create message provider message id",
                                 R"(ALTER TABLE "messages" ADD COLUMN "provider_message_id" varchar)"));
  list.push_back(
      Migration::make(22, "Create message reply mark", R"(ALTER TABLE "messages" ADD COLUMN "reply_mark" varchar)"));
  return list;
}

// The sqlite:: qualifier selects the general runner, which takes any list; the tests call it
// directly with shortened or altered lists.
vara::Result<void> migrate(sqlite::Connection& connection) { return sqlite::migrate(connection, migrations()); }

}  // namespace vantrel_ai_chat::xdb
