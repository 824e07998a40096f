/*
 * Opens the temporary database twice, as the store's pool and as a separate connection for
 * inspecting rows, and turns query errors into test failures.
 */
#include "vantrel-ai-chat/xdb/test_support/store_fixture.h"

namespace vantrel_ai_chat::xdb::test {

namespace {
std::shared_ptr<sqlite::Pool> open_or_fail(const std::string& path) {
  auto pool = open_main_db(path);
  if (!pool) ADD_FAILURE() << pool.error().chain();
  return pool ? *pool : nullptr;
}
sqlite::Connection connect(const std::string& path) {
  auto connection = sqlite::Connection::open(path);
  if (!connection) std::abort();
  return std::move(*connection);
}
}  // namespace

// The pool comes first in member order, so `raw_` connects to a file that is already migrated.
StoreTest::StoreTest() : pool_(open_or_fail(dir_.file("main.sqlite"))), raw_(connect(dir_.file("main.sqlite"))) {}

// With several rows the last one wins.
std::string StoreTest::scalar(const std::string& sql) {
  std::string value = "<no row>";
  auto result = raw_.query(sql, [&](const sqlite::Row& row) {
    value = row.storage_class(0) == sqlite::StorageClass::Null ? "NULL" : std::string(row.text(0));
  });
  EXPECT_TRUE(result) << result.error().chain();
  return value;
}

// An error gives -1, which no row count can equal.
std::int64_t StoreTest::count(const std::string& sql) {
  auto value = raw_.query_integer(sql);
  EXPECT_TRUE(value) << value.error().chain();
  return value.value_or(-1);
}

}  // namespace vantrel_ai_chat::xdb::test
