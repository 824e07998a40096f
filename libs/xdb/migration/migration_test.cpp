/*
 * Exercises migrations against real SQLite files in temporary directories. Most tests migrate a
 * database with the entries of list(), alter the list or the bookkeeping table, migrate again, and
 * compare the error text and what is left in the database. The helpers read the state back through
 * the same connection that ran the migrations.
 */
#include "xdb/migration/migration.h"

#include <gtest/gtest.h>

#include "xdb/init/init.h"
#include "xdb/test_support/temp_dir.h"

namespace xdb {
namespace {

// Migration 1 also inserts a row, so the contents of b show whether it ran again and which text
// ran.
std::vector<Migration> list() {
  return {
      Migration::make(0, "Create a", "CREATE TABLE a (id integer)"),
      Migration::make(1, "Create b", "CREATE TABLE b (id integer); INSERT INTO b VALUES (1)"),
      Migration::make(2, "Create c", "CREATE TABLE c (id integer)"),
  };
}

// One bookkeeping row, copied out so that it outlives the query callback. Only the size of the
// checksum is kept.
struct Recorded {
  std::int64_t version;
  std::string description;
  bool success;
  std::size_t checksum_size;
  std::int64_t execution_time;
};

std::vector<Recorded> recorded(Connection& connection) {
  std::vector<Recorded> rows;
  auto read = connection.query(
      "SELECT version, description, success, checksum, execution_time FROM _xdb_migrations ORDER BY version",
      [&](const Row& row) {
        rows.push_back(
            {row.integer(0), std::string(row.text(1)), row.integer(2) != 0, row.blob(3).size(), row.integer(4)});
      });
  // EXPECT rather than ASSERT, because gtest's ASSERT macros need a function that returns void.
  EXPECT_TRUE(read) << read.error().chain();
  return rows;
}

// Leaves out SQLite's internal tables. Names sort by byte value, so _xdb_migrations comes before
// a: '_' is 0x5F and 'a' is 0x61.
std::vector<std::string> tables(Connection& connection) {
  std::vector<std::string> names;
  (void)connection.query(
      "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' ORDER BY name",
      [&](const Row& row) { names.emplace_back(row.text(0)); });
  return names;
}

// gtest builds a new fixture for each test, so each starts with its own directory. open() calls
// init first because the default options it then connects with do not create a missing file. The
// pool is released on return, and the test works on a separate connection.
class MigrationTest : public ::testing::Test {
 protected:
  Connection open() {
    auto pool = init(dir_.file("db.sqlite"));
    EXPECT_TRUE(pool);
    auto connection = Connection::open(dir_.file("db.sqlite"));
    EXPECT_TRUE(connection) << connection.error().chain();
    return std::move(*connection);
  }
  test::TempDir dir_;
};

TEST(Sha384, KnownDigest) {
  auto digest = sha384("abc");
  EXPECT_EQ(digest[0], 0xcb);
  EXPECT_EQ(digest[1], 0x00);
  EXPECT_EQ(digest[47], 0xa7);
  // One trailing space changes the digest, which is why an edit of whitespace alone counts as a
  // modification.
  EXPECT_NE(sha384("abc"), sha384("abc "));
}

TEST_F(MigrationTest, AppliesEveryEntryOnceAndRecordsIt) {
  auto connection = open();
  ASSERT_TRUE(migrate(connection, list()));
  auto rows = recorded(connection);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[1].description, "Create b");
  for (auto& row : rows) {
    EXPECT_TRUE(row.success);
    EXPECT_EQ(row.checksum_size, 48u);
    // The row is inserted with -1, so a value of 0 or more shows that the later UPDATE ran.
    EXPECT_GE(row.execution_time, 0);
  }
  // A second run executes nothing: the INSERT of migration 1 would add a second row.
  ASSERT_TRUE(migrate(connection, list()));
  auto count = connection.query_integer("SELECT COUNT(*) FROM b");
  EXPECT_EQ(*count, 1);
}

TEST_F(MigrationTest, ModifiedMigrationIsRefusedAndLaterOnesAreNotApplied) {
  auto connection = open();
  auto first = list();
  // Leaves version 2 unrecorded, so the absence of table c at the end shows that the second run
  // stopped at version 1.
  first.pop_back();
  ASSERT_TRUE(migrate(connection, first));
  auto changed = list();
  // Differs from the recorded text only by a second space before INSERT; the statements do the
  // same work, yet the checksum differs.
  changed[1] = Migration::make(1, "Create b", "CREATE TABLE b (id integer);  INSERT INTO b VALUES (1)");
  auto result = migrate(connection, changed);
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error().message(), "migration 1 was previously applied but has been modified");
  EXPECT_EQ(tables(connection), (std::vector<std::string>{"_xdb_migrations", "a", "b"}));
}

TEST_F(MigrationTest, AReplacedMigrationKeepsDatabasesThatRecordedItsEarlierText) {
  auto connection = open();
  auto first = list();
  ASSERT_TRUE(migrate(connection, first));
  // Inserts 2 where the first text inserts 1, so the id in b tells which text a database ran.
  const std::string replaced = "CREATE TABLE b (id integer); INSERT INTO b VALUES (2)";
  auto second = list();
  second[1] = Migration::make(1, "Create b", replaced).replacing(first[1].checksum);
  second.push_back(Migration::make(3, "Create d", "CREATE TABLE d (id integer)"));
  // The earlier text stays applied (nothing runs again), and later migrations still apply.
  ASSERT_TRUE(migrate(connection, second));
  EXPECT_EQ(*connection.query_integer("SELECT id FROM b"), 1);
  EXPECT_EQ(tables(connection), (std::vector<std::string>{"_xdb_migrations", "a", "b", "c", "d"}));
  // A database made with the new text opens too; a text that is neither fails as before.
  test::TempDir fresh;
  auto made = init(fresh.file("db.sqlite"));
  ASSERT_TRUE(made);
  auto new_connection = Connection::open(fresh.file("db.sqlite"));
  ASSERT_TRUE(migrate(*new_connection, second));
  EXPECT_EQ(*new_connection->query_integer("SELECT id FROM b"), 2);
  auto other = list();
  // This database still has the checksum of the first text on record, and this entry offers only
  // its own and that of the replaced text, so neither matches.
  other[1] = Migration::make(1, "Create b", "CREATE TABLE b (id integer)").replacing(sha384(replaced));
  // Version 3 is recorded by now; without it the run would fail earlier, with the message about a
  // missing migration.
  other.push_back(second.back());
  auto refused = migrate(connection, other);
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().message(), "migration 1 was previously applied but has been modified");
  // Each pair "aa" gives 10 * 16 + 10 = 170, which is 0xaa; index 47 is the last byte.
  EXPECT_EQ(checksum_from_hex(std::string(96, 'a'))[47], 0xaa);
}

TEST_F(MigrationTest, RecordedVersionMissingFromTheListIsRefused) {
  auto connection = open();
  ASSERT_TRUE(migrate(connection, list()));
  auto shorter = list();
  shorter.pop_back();
  auto result = migrate(connection, shorter);
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error().message(), "migration 2 was previously applied but is missing in the resolved migrations");
}

TEST_F(MigrationTest, FailingMigrationLeavesNoTraceAndKeepsEarlierOnes) {
  auto connection = open();
  auto migrations = list();
  // The first statement succeeds and the second fails, so the absence of c shows that the rollback
  // also undoes statements that had already run.
  migrations[2] = Migration::make(2, "Broken", "CREATE TABLE c (id integer); INSERT INTO nowhere VALUES (1)");
  auto result = migrate(connection, migrations);
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error().message(), "while executing migration 2: no such table: nowhere");
  EXPECT_EQ(tables(connection), (std::vector<std::string>{"_xdb_migrations", "a", "b"}));
  EXPECT_EQ(recorded(connection).size(), 2u);
  EXPECT_FALSE(connection.in_transaction());
}

// The flag is cleared by hand because apply only writes rows with success TRUE. The list is
// unchanged and its checksums still match, so the flag alone stops the run.
TEST_F(MigrationTest, HalfAppliedRowStopsTheRun) {
  auto connection = open();
  ASSERT_TRUE(migrate(connection, list()));
  ASSERT_TRUE(connection.execute("UPDATE _xdb_migrations SET success = FALSE WHERE version = ?1", std::int64_t{1}));
  auto result = migrate(connection, list());
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error().message(),
            "migration 1 is partially applied; fix and remove row from `_xdb_migrations` table");
}

}  // namespace
}  // namespace xdb
