/*
 * Checks that the chat schema comes out the same by each route and that released migrations stay
 * as they were. Some tests work on a store that is already migrated, some only on the list of
 * migrations, and some build an older database in a temporary directory and open it with
 * open_main_db. Upgrades are judged by the stored schema text, the rows in _xdb_migrations and the
 * rows that were there before. The expected counts and digests are written out by hand, so
 * appending a migration or touching a seeded prompt means updating them here as well.
 */
#include "vantrel-ai-chat/xdb/migrations/migrate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "vantrel-ai-chat/xdb/init/main_db.h"
#include "vantrel-ai-chat/xdb/message/message.h"
#include "vantrel-ai-chat/xdb/prompt/prompt.h"
#include "vantrel-ai-chat/xdb/prompt/seeded_prompts.h"
#include "vantrel-ai-chat/xdb/sqlite/sqlite.h"
#include "vantrel-ai-chat/xdb/test_support/store_fixture.h"
#include "xdb/init/init.h"

namespace vantrel_ai_chat::xdb {
namespace {

// Two lower-case digits for each byte, with a leading zero where needed: the byte 0x03 gives "03".
// A SHA-384 digest of 48 bytes thus becomes 96 characters, which keeps joined digests unambiguous.
std::string hex(const sqlite::Checksum& digest) {
  std::string out;
  for (auto byte : digest) out += fmt::format("{:02x}", byte);
  return out;
}

// Renders the schema as one string, a line for each table or index, so that two databases can be
// compared with a single equality check. Sorting by type and name removes the influence of
// creation order. The filter drops SQLite's own objects, such as the sqlite_sequence table that
// AUTOINCREMENT brings and automatic indexes, which have no SQL text.
std::string schema(sqlite::Connection& connection) {
  std::string text;
  auto read = connection.query(
      "SELECT type, name, sql FROM sqlite_master WHERE name NOT LIKE 'sqlite_%' ORDER BY type, name",
      [&](const sqlite::Row& row) { text += fmt::format("{} {} {}\n", row.text(0), row.text(1), row.text(2)); });
  // EXPECT and not ASSERT, because a fatal gtest assertion can only be used in a function that
  // returns void.
  EXPECT_TRUE(read);
  return text;
}

using MigrateTest = test::StoreTest;

// Compares three sources with each other: the list in the code, the rows recorded in
// _xdb_migrations and the prompts read back through the store.
TEST_F(MigrateTest, NewDatabaseHoldsEveryMigrationAndTheSeededPrompts) {
  auto list = migrations();
  // Fatal, since a wrong length would make the comparisons below misleading.
  ASSERT_EQ(list.size(), 23u);
  EXPECT_EQ(count("SELECT COUNT(*) FROM _xdb_migrations WHERE success = TRUE"), 23);
  for (std::size_t i = 0; i < list.size(); ++i) {
    // A version is also the position in the list. Other tests rely on this when they write
    // list[13] for migration 13.
    EXPECT_EQ(list[i].version, static_cast<std::int64_t>(i));
    EXPECT_EQ(scalar(fmt::format("SELECT description FROM _xdb_migrations WHERE version = {}", i)),
              list[i].description);
  }
  // Write-ahead logging is stored in the database file itself, unlike the synchronous setting
  // below, which belongs to a single connection.
  EXPECT_EQ(scalar("PRAGMA journal_mode"), "wal");
  // The connection that migrated goes back to the pool with the pool's settings: its commits do
  // not wait for the disk either.
  {
    auto migrated = pool().acquire();
    ASSERT_TRUE(migrated);
    // SQLite reports NORMAL as 1 and FULL as 2. In WAL mode NORMAL syncs at checkpoints and not at
    // each commit.
    EXPECT_EQ(*(*migrated)->query_integer("PRAGMA synchronous"), 1);
  }
  auto prompts = prompt::read_prompts(pool());
  ASSERT_TRUE(prompts);
  // Fatal because the loop below indexes this vector by the length of the seeded list.
  ASSERT_EQ(prompts->size(), 218u);
  auto seeded = seeded_prompts();
  for (std::size_t i = 0; i < seeded.size(); ++i) {
    // The rows went into an empty table in list order, so index 0 has id 1 and index 217 has id
    // 218.
    EXPECT_EQ((*prompts)[i].id, static_cast<std::int64_t>(i + 1));
    EXPECT_EQ((*prompts)[i].name, seeded[i].name);
    EXPECT_EQ((*prompts)[i].content, seeded[i].content);  // apostrophes come back single
  }
}

// Guards against seeding twice. Migration 13 is recorded as applied, so a later open must leave
// the table alone, even where the user has removed some of its rows.
TEST_F(MigrateTest, ReopeningRunsNothingAgainAndDeletedSeededPromptsStayDeleted) {
  ASSERT_TRUE(prompt::delete_prompt(pool(), 2));
  // Joins the time and duration of each recorded migration into one string. If a migration ran and
  // was recorded again, its entry would very likely differ, and so would the string.
  auto installed = scalar("SELECT group_concat(installed_on || execution_time) FROM _xdb_migrations");
  pool_->close();
  auto reopened = open_main_db(path());
  ASSERT_TRUE(reopened) << reopened.error().chain();
  // 218 seeded prompts less the one deleted above.
  EXPECT_EQ(count("SELECT COUNT(*) FROM prompts"), 217);
  EXPECT_EQ(count("SELECT COUNT(*) FROM prompts WHERE id = 2"), 0);
  EXPECT_EQ(scalar("SELECT group_concat(installed_on || execution_time) FROM _xdb_migrations"), installed);
}

// The migrations are part of the file format: a changed character refuses every existing database.
TEST(MigrationText, ChecksumsAreFrozen) {
  // Works on the list alone, without a database. Migration 13 is pinned by itself because its SQL
  // is generated from the prompt texts, and a change there would otherwise be hard to tell from a
  // change to the schema.
  auto list = migrations();
  EXPECT_EQ(hex(list[13].checksum),
            "ae4fff9a1eb65071a3c07092d53296bac7a4727769c5b2c1ee8df3dd3568fad1b5c902b89c00f435f60eb91722f04c25");
  // The first releases' seeded texts, which databases made by them recorded.
  ASSERT_EQ(list[13].earlier_checksums.size(), 1u);
  // The constant in the migration list is written in upper case and hex() prints lower case, so
  // this also shows that the parsed bytes, not the spelling, are what counts.
  EXPECT_EQ(hex(list[13].earlier_checksums[0]),
            "03485cad03d6ca3c16122c22a912d1d0d12317038e9d7cec443a841c3b80ceca311b6707b41e1e991d5739c36f5ecdfe");
  // The 22 of the first releases, and the ones added since.
  std::string all;
  // One digest stands for versions 0 to 21: their 22 hex strings of 96 characters are joined into
  // 2112 characters and hashed again. A mismatch tells that something changed but not which
  // migration did.
  for (std::size_t i = 0; i < 22; ++i) all += hex(list[i].checksum);
  EXPECT_EQ(hex(sqlite::sha384(all)),
            "a917ac4a1465ab7467ef05e97d3e901a9a21e3b5906c3d8f748123663d61d711740568b05171451d11b2c7fb5eedfed4");
  ASSERT_EQ(list.size(), 23u);
  // Outside the combined digest, so it is pinned by its text. The next migration to be added needs
  // a check of its own in the same way.
  EXPECT_EQ(list[22].sql, R"(ALTER TABLE "messages" ADD COLUMN "reply_mark" varchar)");
  EXPECT_EQ(
      list[0].sql,
      R"(CREATE TABLE IF NOT EXISTS "conversations" ( "id" integer NOT NULL PRIMARY KEY AUTOINCREMENT, "name" varchar, "provider_id" varchar, "updated_at" datetime_text DEFAULT CURRENT_TIMESTAMP, "created_at" datetime_text DEFAULT CURRENT_TIMESTAMP ))");
  // The opening of the statement fixes the column order, the spacing and which prompt comes first,
  // and so which one gets id 1.
  EXPECT_TRUE(list[13].sql.starts_with(
      R"(INSERT INTO "prompts" ("name", "content") VALUES ('Ethereum Developer', 'I want you)"));
}

// Pins broad statistics of the prompts as they come back from the database, so lost, cut or
// re-encoded text shows up without the test holding all the texts. Sizes are in UTF-8 bytes, not
// in characters.
TEST_F(MigrateTest, TheSeededPromptsHaveTheLibrarysProfile) {
  auto prompts = prompt::read_prompts(pool());
  ASSERT_TRUE(prompts);
  ASSERT_EQ(prompts->size(), 218u);
  // Starting at the largest value lets the first prompt replace it in std::min.
  std::size_t shortest = SIZE_MAX, longest = 0, total = 0;
  int acting = 0, quoted_ending = 0, apostrophes = 0, line_breaks = 0, beyond_ascii = 0;
  for (const auto& p : *prompts) {
    std::string_view text = p.content.view();
    shortest = std::min(shortest, text.size());
    longest = std::max(longest, text.size());
    total += text.size();
    // Each comparison yields a bool that adds 0 or 1. The counters therefore hold numbers of
    // prompts, not of occurrences: a prompt with five apostrophes counts once.
    acting += text.starts_with("I want you to act");
    quoted_ending += text.ends_with('"');
    apostrophes += text.find('\'') != std::string_view::npos;
    line_breaks += text.find('\n') != std::string_view::npos;
    // Where char is signed, bytes above 0x7F are negative and would never compare greater, so the
    // cast is needed for the count to work.
    beyond_ascii += std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) > 0x7F; });
  }
  EXPECT_EQ(shortest, 115u);
  EXPECT_EQ(longest, 2334u);
  // The tolerance is one percent of the expected total, so sums from about 105,202 to 107,326
  // bytes pass, while the shortest and longest prompt are checked exactly.
  EXPECT_NEAR(static_cast<double>(total), 106'264.0, 1'062.64);
  EXPECT_EQ(acting, 176);
  EXPECT_EQ(quoted_ending, 125);
  EXPECT_EQ(apostrophes, 72);
  EXPECT_EQ(line_breaks, 1);
  EXPECT_EQ(beyond_ascii, 7);
  // Index 10 is the prompt with id 11, since the rows are ordered by id and start at 1.
  const auto& character = (*prompts)[10];
  EXPECT_EQ(character.name, vara::SharedString("Character"));
  // The names in braces must survive storage as literal text.
  EXPECT_NE(character.content.view().find("{character}"), std::string_view::npos);
  EXPECT_NE(character.content.view().find("{series}"), std::string_view::npos);
}

// A database as the first releases left it: their migration 13, two of their seeded prompts (the
// user deleted the others) and a conversation.
constexpr std::string_view kEarlierBuildDatabase = R"sql(BEGIN TRANSACTION;
CREATE TABLE _xdb_migrations (
    version BIGINT PRIMARY KEY,
    description TEXT NOT NULL,
    installed_on TIMESTAMP NOT NULL DEFAULT CURRENT_TIMESTAMP,
    success BOOLEAN NOT NULL,
    checksum BLOB NOT NULL,
    execution_time BIGINT NOT NULL
);
INSERT INTO "_xdb_migrations" VALUES(0,'Create conversations table','2026-12-27 18:10:04',1,X'7CDDA3075A624F2A1C3AF199B43290F9F3CECCA36EF177DC56C30155A398D5B37A2392432C922E8623C7B46EC987F177',4177553);
INSERT INTO "_xdb_migrations" VALUES(1,'Create threads table','2026-12-27 18:10:04',1,X'0E888782BE51B10377F3A2CF198634F918BD87B5D15A1465AADD5789B50BE05CE2FA63D7E04A5533539C511F2DD235A1',889666);
INSERT INTO "_xdb_migrations" VALUES(2,'Create messages table','2026-12-27 18:10:04',1,X'4EB4A49A5CFCA423B2FB3C34F14388A16C66A24466374745A4B8AA581E7C91C9C3900F30D336772073D3FEDA254477C5',12020490);
INSERT INTO "_xdb_migrations" VALUES(3,'Create thread message context limit column','2026-12-27 18:10:04',1,X'392F4CA0C0D2BE12C0B1D02EBD010147FFEF58B073A8345BD1E9DF974AE1A199ABD60B315A7F25FC2EA190C0EB4E8D2B',11619369);
INSERT INTO "_xdb_migrations" VALUES(4,'Create thread output token limit column','2026-12-27 18:10:04',1,X'602C80905746DC05CB1E934B4EE6807756E13BDE2542B4770D13208131FC7E625F6D3EE059C87E5F697B21E89E38AB92',12021572);
INSERT INTO "_xdb_migrations" VALUES(5,'Create thread temperature column','2026-12-27 18:10:04',1,X'B414E661E0AFF85D6D619CF3AC371B637AA86DBDF931E4324965EDFF360F413DC7106E7058F129377724AC4D3BDBA121',11153086);
INSERT INTO "_xdb_migrations" VALUES(6,'Create thread presence penalty column','2026-12-27 18:10:04',1,X'96196AAB21857A73334F410A443753518BA97DBFDB5E3037058F7E1DD141FBD421FB8A9529ED3FF40185618EEAD5A416',763810);
INSERT INTO "_xdb_migrations" VALUES(7,'Create thread frequency penalty column','2026-12-27 18:10:04',1,X'33B03CFD2989A209D10544E11F1518FFE10AD15B2249D0DB15792014F3437DF7E4FCCDDEE2931ABBFA42F5B0B3B8800F',3985664);
INSERT INTO "_xdb_migrations" VALUES(8,'Create thread top p column','2026-12-27 18:10:04',1,X'B6639DBA9CBD52A26A034302CE60F9023D38E8699D2A902140FBA4214A04E26AAC7F5B68C0CEA4B773D16E941B4D9C29',3983310);
INSERT INTO "_xdb_migrations" VALUES(9,'Create thread top k column','2026-12-27 18:10:04',1,X'4101B3527EC1E4A7DABCDDA3A004BCCD2F68806C3D8D68298D66BE7DBFA82002B3B7F7137FA0036D98D701BEFBC3FB4B',1113475);
INSERT INTO "_xdb_migrations" VALUES(10,'Create thread conversation id index','2026-12-27 18:10:04',1,X'758C8F2A589BEAB3561BC9B57BCBB49D81CABB7E88177705973CEA91BAAD118AD0150ED3D2887DF766EE7ADBFC9B05AF',6514750);
INSERT INTO "_xdb_migrations" VALUES(11,'Create message thread id index','2026-12-27 18:10:04',1,X'75B99373CC3E577F1370631F71FDC5D7FD6DD631A6A2436D8EEE50B22721A7829AED43081A2A890C0CB6609C3FF185EA',3983169);
INSERT INTO "_xdb_migrations" VALUES(12,'Create prompts table','2026-12-27 18:10:04',1,X'BB076697A5A66DB2A715B5B665249123102E4C16A9533A5FC1FAB45CA6B717A5CE1A19687EBCF4510581E8ADC0927E9D',3987708);
INSERT INTO "_xdb_migrations" VALUES(13,'Insert prompts','2026-12-27 18:10:04',1,X'03485CAD03D6CA3C16122C22A912D1D0D12317038E9D7CEC443A841C3B80CECA311B6707B41E1E991D5739C36F5ECDFE',3991084);
INSERT INTO "_xdb_migrations" VALUES(14,'Create thread system prompt','2026-12-27 18:10:04',1,X'FCE35643BDECD87E724BADADA3FB3727A343A75E4719BBA9D45123A1A1619D0ED2106CB6B92B13B6F97225BD80E1460A',3986936);
INSERT INTO "_xdb_migrations" VALUES(15,'Create thread reasoning effort','2026-12-27 18:10:04',1,X'2AC85B08E4E71117A4A54DFF260AFA27D27A4B9B525043E4E2187D623C0470FD7C7C276126E517655AD437A527F9EFB5',3991294);
INSERT INTO "_xdb_migrations" VALUES(16,'Create conversation is pinned','2026-12-27 18:10:04',1,X'F8E9702BA99BC51235E4B5409E0C63AE347DD3126A13CBFAF3F4367F067AC9097A5E7F00497111CD78212227F61F7AD0',4767358);
INSERT INTO "_xdb_migrations" VALUES(17,'Create message is pinned','2026-12-27 18:10:04',1,X'4B63B8EC9FE42C86A1DD2AAFAAE6D24BACF435658F1EAC83764D4D7A791064AF38D98D77F61242853E6D4CDB6ED7EBC4',3987728);
INSERT INTO "_xdb_migrations" VALUES(18,'Create conversation is temporary','2026-12-27 18:10:04',1,X'CCD0FB95F5A0A293F069E0E3ECD906860D835ED64390BF55B82311126A689298C3DE388FCD4B3B2E609BE2C96E1C45E4',3990533);
INSERT INTO "_xdb_migrations" VALUES(19,'Create conversation is temporary index','2026-12-27 18:10:04',1,X'655CB8328BC8A61040BCDC98D0DDF01E25F7BCDA2674A28D40C0824673594CC770B02CDFFEA4D417C492D7461F85148D',3953984);
INSERT INTO "_xdb_migrations" VALUES(20,'Create conversation is web search enabled','2026-12-27 18:10:04',1,X'33C3A1AF34ECB659B44586163B0AEB2FEAEFA259E8C5FDF282D52F80732F87FDEF76A0255C0DB008DAD4BC4D161570CE',3986676);
INSERT INTO "_xdb_migrations" VALUES(21,'Create message provider message id','2026-12-27 18:10:04',1,X'9A0320FCC48874ACA629D27084FFA0435104DBFBAD0CA902B696265A77ACF694B27D8170421E71E1141CE88C1A5F2D17',1229873);
CREATE TABLE "conversations" ( "id" integer NOT NULL PRIMARY KEY AUTOINCREMENT, "name" varchar, "provider_id" varchar, "updated_at" datetime_text DEFAULT CURRENT_TIMESTAMP, "created_at" datetime_text DEFAULT CURRENT_TIMESTAMP , "is_pinned" boolean, "is_temporary" boolean, "is_web_search_enabled" boolean);
INSERT INTO "conversations" VALUES(1,NULL,'ollama','2026-12-27 18:10:04','2026-12-27 18:10:04',NULL,NULL,NULL);
CREATE TABLE "messages" ( "id" integer NOT NULL PRIMARY KEY AUTOINCREMENT, "thread_id" integer NOT NULL, "role" varchar NOT NULL, "content" varchar, "updated_at" datetime_text DEFAULT CURRENT_TIMESTAMP, "created_at" datetime_text DEFAULT CURRENT_TIMESTAMP, "is_pinned" boolean, "provider_message_id" varchar, FOREIGN KEY ("thread_id") REFERENCES "threads" ("id") ON DELETE CASCADE ON UPDATE CASCADE );
INSERT INTO "messages" VALUES(1,1,'User','"count for me"','2026-12-27 18:10:04','2026-12-27 18:10:04',NULL,NULL);
INSERT INTO "messages" VALUES(2,1,'Assistant',NULL,'2026-12-27 18:10:04','2026-12-27 18:10:04',NULL,NULL);
CREATE TABLE "prompts" ( "id" integer NOT NULL PRIMARY KEY AUTOINCREMENT, "name" varchar, "content" varchar, "updated_at" datetime_text DEFAULT CURRENT_TIMESTAMP, "created_at" datetime_text DEFAULT CURRENT_TIMESTAMP );
INSERT INTO "prompts" VALUES(1,'Ethereum Developer','I want you to act as an Ethereum developer. Write Solidity smart contracts that are secure, gas-efficient and commented, explain each design choice, and point out the attack surfaces a reviewer should check. My first request is "Write a contract for a simple escrow between a buyer and a seller."','2026-12-27 18:10:04','2026-12-27 18:10:04');
INSERT INTO "prompts" VALUES(2,'Linux Terminal','I want you to act as a Linux terminal. I will type commands and you will reply with what the terminal would show, inside one code block and nothing else. Do not explain or type commands unless I ask. When I need to tell you something I will put it in curly braces {like this}. My first command is pwd','2026-12-27 18:10:04','2026-12-27 18:10:04');
CREATE TABLE "threads" ( "id" integer NOT NULL PRIMARY KEY AUTOINCREMENT, "conversation_id" integer NOT NULL, "provider_id" varchar, "model_id" varchar, "updated_at" datetime_text DEFAULT CURRENT_TIMESTAMP, "created_at" datetime_text DEFAULT CURRENT_TIMESTAMP, "message_context_limit" integer, "output_token_limit" integer, "temperature" double, "presence_penalty" double, "frequency_penalty" double, "top_p" double, "top_k" integer, "system_prompt" varchar, "reasoning_effort" varchar, FOREIGN KEY ("conversation_id") REFERENCES "conversations" ("id") ON DELETE CASCADE ON UPDATE CASCADE );
INSERT INTO "threads" VALUES(1,1,'ollama','llama3:8b','2026-12-27 18:10:04','2026-12-27 18:10:04',NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL);
CREATE INDEX "threads_conversation_id_idx" ON "threads" ("conversation_id");
CREATE INDEX "messages_thread_id_idx" ON "messages" ("thread_id");
CREATE INDEX "conversations_is_temporary_idx" ON "conversations" ("is_temporary");
DELETE FROM "sqlite_sequence";
INSERT INTO "sqlite_sequence" VALUES('prompts',218);
INSERT INTO "sqlite_sequence" VALUES('conversations',1);
INSERT INTO "sqlite_sequence" VALUES('threads',1);
INSERT INTO "sqlite_sequence" VALUES('messages',2);
COMMIT;)sql";

// Loads the dump above into a new file, then opens it the way the application opens its store. The
// recorded checksum of migration 13 differs from the current one, so the open succeeds only
// because that migration also lists the earlier checksum.
TEST(MigrateFromEarlierVersion, ADatabaseSeededByTheFirstReleasesOpensWithItsPrompts) {
  sqlite::test::TempDir dir;
  {
    sqlite::OpenOptions create;
    create.create = true;
    // The messages refer to thread 1, whose table is created further down in the dump, so
    // enforcement would reject them.
    create.foreign_keys = false;  // the dump inserts rows table by table
    auto made = sqlite::Connection::open(dir.file("main.sqlite"), create);
    ASSERT_TRUE(made);
    // The enclosing block ends right after this, which closes the connection before the same file
    // is opened again.
    ASSERT_TRUE(made->execute_script(kEarlierBuildDatabase));
  }
  auto opened = open_main_db(dir.file("main.sqlite"));
  ASSERT_TRUE(opened) << opened.error().chain();
  auto connection = *(*opened)->acquire();
  EXPECT_EQ(*connection->query_integer("SELECT COUNT(*) FROM prompts"), 2);  // nothing seeded again
  auto prompts = prompt::read_prompts(**opened);
  ASSERT_TRUE(prompts);
  // The second row by id, with the wording stored in the dump. An upgrade does not rewrite prompts
  // that are already there.
  EXPECT_TRUE((*prompts)[1].content.view().starts_with("I want you to act as a Linux terminal."));
  EXPECT_EQ(*connection->query_integer("SELECT COUNT(*) FROM messages"), 2);
  // The dump records versions 0 to 21, which is 22 rows; opening it adds version 22.
  EXPECT_EQ(*connection->query_integer("SELECT COUNT(*) FROM _xdb_migrations"), 23);
  // Its replies carry no mark: they are shown as they were.
  EXPECT_EQ(*connection->query_integer("SELECT COUNT(*) FROM messages WHERE reply_mark IS NULL"), 2);
  // Both messages in the dump belong to thread 1. Reading them through the store checks that rows
  // older than the newest column can still be turned into messages.
  auto read_back = message::read_messages(**opened, std::vector<std::int64_t>{1});
  ASSERT_TRUE(read_back);
  ASSERT_EQ(read_back->size(), 2u);
  EXPECT_EQ((*read_back)[1].role, Role::Assistant);
  // The NULL that the added column leaves in old rows arrives as an empty optional.
  EXPECT_EQ((*read_back)[1].reply_mark, std::nullopt);
  // It is written to as any other.
  EXPECT_TRUE(connection->execute("INSERT INTO conversations (name) VALUES (?1)", "new"));
}

TEST(MigrationText, SeededTextsAreQuotedWithDoubledApostrophes) {
  auto sql = insert_prompts_sql();
  // Taken from a prompt name, so the check covers the names; the contents go through the same
  // quoting.
  EXPECT_NE(sql.find("('Spongebob''s Magic Conch Shell', "), std::string::npos);
  // SQLite does not treat a backslash as an escape, so a quote written that way would end the
  // literal.
  EXPECT_EQ(sql.find("\\'"), std::string::npos);
}

// Simulates upgrading from each earlier point: for each length from 0 to 22 it applies that many
// migrations, adds a row, closes the file and lets open_main_db do the rest. The result must match
// a database made in one go.
TEST(MigrateFromEarlierVersion, EveryPrefixMigratesToTheSameSchemaAndKeepsRows) {
  sqlite::test::TempDir fresh_dir;
  auto fresh = open_main_db(fresh_dir.file("main.sqlite"));
  ASSERT_TRUE(fresh);
  auto fresh_connection = *(*fresh)->acquire();
  // Taken once from the new database and used as the reference in each round.
  auto expected = schema(*fresh_connection);

  auto all = migrations();
  // This is a number of migrations, not the last version: with 5, versions 0 to 4 are in place and
  // 5 to 22 remain. The full list is left out, because nothing would be left to upgrade.
  for (std::size_t applied = 0; applied < all.size(); ++applied) {
    SCOPED_TRACE(fmt::format("database at version {}", applied));
    // A directory for each round, so no round sees the file of another.
    sqlite::test::TempDir dir;
    auto old_pool = sqlite::init(dir.file("main.sqlite"));
    ASSERT_TRUE(old_pool);
    {
      // The inner block releases the connection before the pool is closed.
      auto connection = *(*old_pool)->acquire();
      std::vector<sqlite::Migration> prefix(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(applied));
      ASSERT_TRUE(sqlite::migrate(*connection, prefix));
      // The conversations table comes from version 0, so with an empty prefix there is nothing to
      // insert into.
      if (applied >= 1) {
        ASSERT_TRUE(connection->execute("INSERT INTO conversations (name) VALUES (?1)", "kept"));
      }
    }
    (*old_pool)->close();
    auto upgraded = open_main_db(dir.file("main.sqlite"));
    ASSERT_TRUE(upgraded) << upgraded.error().chain();
    auto connection = *(*upgraded)->acquire();
    // ADD COLUMN extends the table's stored SQL text, so the comparison also catches columns that
    // were added in a different order.
    EXPECT_EQ(schema(*connection), expected);
    EXPECT_EQ(*connection->query_integer("SELECT COUNT(*) FROM _xdb_migrations"), 23);
    // Holds on both sides of migration 13: prefixes of 14 or more have seeded the prompts already,
    // shorter ones get them during the upgrade, and neither may end up with them twice.
    EXPECT_EQ(*connection->query_integer("SELECT COUNT(*) FROM prompts"), 218);
    if (applied >= 1) {
      EXPECT_EQ(*connection->query_integer("SELECT COUNT(*) FROM conversations WHERE name = 'kept'"), 1);
    }
  }
}

// Shows that an applied migration is compared by its checksum and not by what its SQL does.
// Version 5 lists no earlier checksum, so no alternative can match.
TEST_F(MigrateTest, ModifiedMigrationIsRefused) {
  auto list = migrations();
  // A trailing space leaves the meaning of the statement unchanged, yet it gives a different
  // digest.
  list[5].sql += " ";
  // Changing the sql field does not update the stored digest, so it is computed again here;
  // otherwise the old value would still match the database.
  list[5].checksum = sqlite::sha384(list[5].sql);
  auto connection = *pool().acquire();
  auto result = sqlite::migrate(*connection, list);
  ASSERT_FALSE(result);
  // The message names the version that was refused, which is what a failed open has to go by.
  EXPECT_EQ(result.error().message(), "migration 5 was previously applied but has been modified");
}

}  // namespace
}  // namespace vantrel_ai_chat::xdb
