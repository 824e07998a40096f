#include "vantrel-ai-chat/xdb/migrations/migrate.h"

#include <gtest/gtest.h>

#include "vantrel-ai-chat/xdb/init/main_db.h"
#include "vantrel-ai-chat/xdb/prompt/prompt.h"
#include "vantrel-ai-chat/xdb/prompt/seeded_prompts.h"
#include "vantrel-ai-chat/xdb/sqlite/sqlite.h"
#include "vantrel-ai-chat/xdb/test_support/store_fixture.h"
#include "xdb/init/init.h"

namespace vantrel_ai_chat::xdb {
namespace {

std::string hex(const sqlite::Checksum& digest) {
  std::string out;
  for (auto byte : digest) out += fmt::format("{:02x}", byte);
  return out;
}

std::string schema(sqlite::Connection& connection) {
  std::string text;
  auto read = connection.query(
      "SELECT type, name, sql FROM sqlite_master WHERE name NOT LIKE 'sqlite_%' ORDER BY type, name",
      [&](const sqlite::Row& row) { text += fmt::format("{} {} {}\n", row.text(0), row.text(1), row.text(2)); });
  EXPECT_TRUE(read);
  return text;
}

using MigrateTest = test::StoreTest;

TEST_F(MigrateTest, NewDatabaseHoldsEveryMigrationAndTheSeededPrompts) {
  auto list = migrations();
  ASSERT_EQ(list.size(), 22u);
  EXPECT_EQ(count("SELECT COUNT(*) FROM _xdb_migrations WHERE success = TRUE"), 22);
  for (std::size_t i = 0; i < list.size(); ++i) {
    EXPECT_EQ(list[i].version, static_cast<std::int64_t>(i));
    EXPECT_EQ(scalar(fmt::format("SELECT description FROM _xdb_migrations WHERE version = {}", i)),
              list[i].description);
  }
  EXPECT_EQ(scalar("PRAGMA journal_mode"), "wal");
  auto prompts = prompt::read_prompts(pool());
  ASSERT_TRUE(prompts);
  ASSERT_EQ(prompts->size(), 218u);
  auto seeded = seeded_prompts();
  for (std::size_t i = 0; i < seeded.size(); ++i) {
    EXPECT_EQ((*prompts)[i].id, static_cast<std::int64_t>(i + 1));
    EXPECT_EQ((*prompts)[i].name, seeded[i].name);
    EXPECT_EQ((*prompts)[i].content, seeded[i].content);  // apostrophes come back single
  }
}

TEST_F(MigrateTest, ReopeningRunsNothingAgainAndDeletedSeededPromptsStayDeleted) {
  ASSERT_TRUE(prompt::delete_prompt(pool(), 2));
  auto installed = scalar("SELECT group_concat(installed_on || execution_time) FROM _xdb_migrations");
  pool_->close();
  auto reopened = open_main_db(path());
  ASSERT_TRUE(reopened) << reopened.error().chain();
  EXPECT_EQ(count("SELECT COUNT(*) FROM prompts"), 217);
  EXPECT_EQ(count("SELECT COUNT(*) FROM prompts WHERE id = 2"), 0);
  EXPECT_EQ(scalar("SELECT group_concat(installed_on || execution_time) FROM _xdb_migrations"), installed);
}

// The migrations are part of the file format: a changed character refuses every existing database.
TEST(MigrationText, ChecksumsAreFrozen) {
  auto list = migrations();
  EXPECT_EQ(hex(list[13].checksum),
            "03485cad03d6ca3c16122c22a912d1d0d12317038e9d7cec443a841c3b80ceca311b6707b41e1e991d5739c36f5ecdfe");
  std::string all;
  for (auto& migration : list) all += hex(migration.checksum);
  EXPECT_EQ(hex(sqlite::sha384(all)),
            "d73c90350122ac1b2ca8acc9f75a39915fc041d64df7f656758c1b65a7ba2b40ecf7db07a31f89dfa5b2d479b93fe4a4");
  EXPECT_EQ(
      list[0].sql,
      R"(CREATE TABLE IF NOT EXISTS "conversations" ( "id" integer NOT NULL PRIMARY KEY AUTOINCREMENT, "name" varchar, "provider_id" varchar, "updated_at" datetime_text DEFAULT CURRENT_TIMESTAMP, "created_at" datetime_text DEFAULT CURRENT_TIMESTAMP ))");
  EXPECT_TRUE(list[13].sql.starts_with(
      R"(INSERT INTO "prompts" ("name", "content") VALUES ('Ethereum Developer', 'I want you)"));
}

TEST(MigrationText, SeededTextsAreQuotedWithDoubledApostrophes) {
  auto sql = insert_prompts_sql();
  EXPECT_NE(sql.find("('Spongebob''s Magic Conch Shell', "), std::string::npos);
  EXPECT_EQ(sql.find("\\'"), std::string::npos);
}

TEST(MigrateFromEarlierVersion, EveryPrefixMigratesToTheSameSchemaAndKeepsRows) {
  sqlite::test::TempDir fresh_dir;
  auto fresh = open_main_db(fresh_dir.file("main.sqlite"));
  ASSERT_TRUE(fresh);
  auto fresh_connection = *(*fresh)->acquire();
  auto expected = schema(*fresh_connection);

  auto all = migrations();
  for (std::size_t applied = 0; applied < all.size(); ++applied) {
    SCOPED_TRACE(fmt::format("database at version {}", applied));
    sqlite::test::TempDir dir;
    auto old_pool = sqlite::init(dir.file("main.sqlite"));
    ASSERT_TRUE(old_pool);
    {
      auto connection = *(*old_pool)->acquire();
      std::vector<sqlite::Migration> prefix(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(applied));
      ASSERT_TRUE(sqlite::migrate(*connection, prefix));
      if (applied >= 1) {
        ASSERT_TRUE(connection->execute("INSERT INTO conversations (name) VALUES (?1)", "kept"));
      }
    }
    (*old_pool)->close();
    auto upgraded = open_main_db(dir.file("main.sqlite"));
    ASSERT_TRUE(upgraded) << upgraded.error().chain();
    auto connection = *(*upgraded)->acquire();
    EXPECT_EQ(schema(*connection), expected);
    EXPECT_EQ(*connection->query_integer("SELECT COUNT(*) FROM _xdb_migrations"), 22);
    EXPECT_EQ(*connection->query_integer("SELECT COUNT(*) FROM prompts"), 218);
    if (applied >= 1) {
      EXPECT_EQ(*connection->query_integer("SELECT COUNT(*) FROM conversations WHERE name = 'kept'"), 1);
    }
  }
}

TEST_F(MigrateTest, ModifiedMigrationIsRefused) {
  auto list = migrations();
  list[5].sql += " ";
  list[5].checksum = sqlite::sha384(list[5].sql);
  auto connection = *pool().acquire();
  auto result = sqlite::migrate(*connection, list);
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error().message(), "migration 5 was previously applied but has been modified");
}

}  // namespace
}  // namespace vantrel_ai_chat::xdb
