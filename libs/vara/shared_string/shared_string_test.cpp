/*
 * Checks when two strings point at the same bytes. Text taken with from_static keeps the caller's
 * pointer, while text built from a std::string outlives that string and is shared by copies. The
 * remaining tests make and drop copies on several threads, and check that comparison, hashing and
 * formatting go by the text.
 */
#include "vara/shared_string/shared_string.h"

#include <gtest/gtest.h>

#include <thread>
#include <unordered_set>
#include <vector>

namespace vara {
namespace {

TEST(SharedString, StaticTextIsNotCopied) {
  static constexpr std::string_view literal = "OpenAI";
  SharedString s = SharedString::from_static(literal);
  EXPECT_TRUE(s.is_static());
  // Comparing pointers shows that no copy was made; equal text would not.
  EXPECT_EQ(s.data(), literal.data());
  SharedString copy = s;
  EXPECT_EQ(copy.data(), literal.data());
}

TEST(SharedString, SharedTextOutlivesItsSourceAndIsSharedByCopies) {
  SharedString a;
  {
    std::string source = "https://api.example.test";
    a = SharedString(source);
    // The source is first overwritten, then destroyed at the brace, so a string that merely
    // pointed into it would fail below.
    source.assign("overwritten");
  }
  SharedString b = a;
  EXPECT_EQ(a, "https://api.example.test");
  EXPECT_EQ(b.data(), a.data());
  SharedString moved = std::move(a);
  EXPECT_TRUE(a.empty());
  EXPECT_EQ(moved, b);
  SharedString& same = b;
  b = same;  // self-assignment keeps the text
  EXPECT_EQ(b, "https://api.example.test");
}

TEST(SharedString, CopiesMayBeDroppedOnAnyThread) {
  SharedString original(std::string(1000, 'x'));
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    // Each thread captures its own copy, then makes and drops 10000 more of the same text.
    threads.emplace_back([original] {
      for (int i = 0; i < 10000; ++i) {
        SharedString copy = original;
        ASSERT_EQ(copy.size(), 1000u);
      }
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(original.size(), 1000u);
}

TEST(SharedString, ComparesHashesAndFormatsByText) {
  SharedString a("key"), b = SharedString::from_static("key");
  EXPECT_EQ(a, b);
  EXPECT_LT(SharedString("a"), SharedString("b"));
  std::unordered_set<SharedString> set{a};
  // Finding b through a needs equal hashes as well as equality.
  EXPECT_TRUE(set.contains(b));
  EXPECT_EQ(fmt::format("[{}]", a), "[key]");
}

}  // namespace
}  // namespace vara
