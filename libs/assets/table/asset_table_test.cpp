/*
 * Checks the asset table against a small packed fixture set and the source files it was built
 * from. Lookups are compared with those files byte by byte, and prefix queries with hand-written
 * runs of paths; a table without entries covers the lower limit.
 */
#include "assets/table/asset_table.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "assets/sets/test_fixtures.h"

namespace assets {
namespace {

// Stream buffer iterators take the raw bytes; formatted reading would skip whitespace.
std::vector<std::uint8_t> read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in) << path;
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> paths(std::span<const AssetEntry> entries) {
  std::vector<std::string> out;
  for (const auto& entry : entries) out.emplace_back(entry.path);
  return out;
}

const AssetTable& fixtures() { return sets::test_fixtures(); }

TEST(AssetTable, PacksEveryFileSortedByPathInByteOrder) {
  // '.' < '/' < '0' < 'U' < 'a' < 'w': "a/..." sorts between "a.txt" and "a0".
  EXPECT_EQ(paths(fixtures().entries()),
            (std::vector<std::string>{"Upper.txt", "a.txt", "a/b.bin", "a/c/empty", "a0", "with space.txt"}));
}

TEST(AssetTable, FindReturnsTheSourceBytes) {
  for (const auto& entry : fixtures().entries()) {
    auto bytes = fixtures().find(entry.path);
    ASSERT_TRUE(bytes) << entry.path;
    auto expected = read_file(std::string(VANTREL_ASSET_FIXTURES) + "/" + std::string(entry.path));
    EXPECT_TRUE(std::equal(bytes->begin(), bytes->end(), expected.begin(), expected.end())) << entry.path;
    std::string_view text = fixtures().text(entry);
    // The cast matters where char is signed: a 0xFF byte would otherwise compare as -1 with 255.
    EXPECT_TRUE(std::equal(text.begin(), text.end(), expected.begin(), expected.end(), [](char a, std::uint8_t b) {
      return static_cast<std::uint8_t>(a) == b;
    })) << entry.path;
  }
  // Padding between files must not leak into their bytes.
  EXPECT_EQ(fixtures().find("a/b.bin")->size(), 256u * 3 + 3);
  // An empty file is still found: the result holds a span of length zero, unlike the empty result
  // for an unknown path.
  EXPECT_EQ(fixtures().find("a/c/empty")->size(), 0u);
}

// The misses include bare prefixes of stored paths, a trailing space, changed case, a backslash
// and a leading slash.
TEST(AssetTable, FindComparesWholePathsByteForByte) {
  for (const char* path :
       {"", "a", "a/", "a/b", "a/b.bin ", "A.txt", "upper.txt", "a\\b.bin", "/a.txt", "a/c", "with", "zzz"}) {
    EXPECT_FALSE(fixtures().find(path)) << '"' << path << '"';
  }
}

TEST(AssetTable, WithPrefixGivesTheContiguousRunInPathOrder) {
  struct Case {
    const char* prefix;
    std::vector<std::string> expected;
  };
  // "b" falls between "a0" and "with space.txt", "zzz" after the last path, and "a/c/empty/" is
  // one character longer than a stored path; all three give an empty run.
  const Case cases[] = {
      {"", paths(fixtures().entries())},
      {"a", {"a.txt", "a/b.bin", "a/c/empty", "a0"}},
      {"a/", {"a/b.bin", "a/c/empty"}},
      {"a/c/empty", {"a/c/empty"}},
      {"a/c/empty/", {}},
      {"b", {}},
      {"zzz", {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(paths(fixtures().with_prefix(c.prefix)), c.expected) << '"' << c.prefix << '"';
  }
}

TEST(AssetTable, EmptyTableFindsNothing) {
  // The null blob is fine because there is no entry whose bytes could be asked for.
  const AssetTable empty({}, nullptr);
  EXPECT_FALSE(empty.find(""));
  EXPECT_TRUE(empty.with_prefix("").empty());
}

}  // namespace
}  // namespace assets
