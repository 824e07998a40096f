#include "xdb/connection/connection.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "xdb/test_support/temp_dir.h"

namespace xdb {
namespace {

// Readers look columns up by name on every row, mostly in the order selected; any other order,
// a name selected twice and a name not selected give the same answers as a scan from the start.
TEST(RowTest, ColumnsAreFoundByNameWhateverTheOrderOfLookups) {
  test::TempDir dir;
  auto connection = Connection::open(dir.file("main.sqlite"), {.create = true});
  ASSERT_TRUE(connection) << connection.error().chain();
  const std::vector<std::pair<std::string, int>> lookups = {
      {"a", 0},  {"b", 1}, {"c", 2},  // in order
      {"b", 1},                       // after "c" the next column is the second "b"
      {"d", -1}, {"c", 2}, {"a", 0}, {"a", 0}, {"", -1},
  };
  int rows = 0;
  auto queried =
      connection->query("SELECT 1 AS a, 2 AS b, 3 AS c, 4 AS b UNION ALL SELECT 5, 6, 7, 8", [&](const Row& row) {
        ++rows;
        for (const auto& [name, index] : lookups) {
          EXPECT_EQ(row.column_index(name), index) << "column " << name;
        }
        EXPECT_EQ(row.integer(row.column_index("b")), rows == 1 ? 2 : 6);
      });
  ASSERT_TRUE(queried) << queried.error().chain();
  EXPECT_EQ(rows, 2);
}

}  // namespace
}  // namespace xdb
