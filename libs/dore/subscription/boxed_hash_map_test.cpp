#include "dore/subscription/boxed_hash_map.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <random>

namespace dore {
namespace {

// Keys from a small range, so that runs of neighbouring homes form and the table grows and
// erases through them many times over.
TEST(BoxedHashMap, AgreesWithAMapOverRandomInsertsAndTakes) {
  BoxedHashMap<int, int> map;
  std::map<int, int> expected;
  std::mt19937 random(11);
  for (int step = 0; step < 20000; ++step) {
    const int key = static_cast<int>(random() % 300);
    if (random() % 3 == 0) {
      std::unique_ptr<int> taken = map.take(key);
      auto at = expected.find(key);
      ASSERT_EQ(taken != nullptr, at != expected.end()) << key;
      if (taken) {
        EXPECT_EQ(*taken, at->second);
        expected.erase(at);
      }
    } else {
      map[key] = step;
      expected[key] = step;
    }
    ASSERT_EQ(map.size(), expected.size());
  }
  for (int key = 0; key < 300; ++key) {
    const int* found = map.find(key);
    auto at = expected.find(key);
    ASSERT_EQ(found != nullptr, at != expected.end()) << key;
    if (found) {
      EXPECT_EQ(*found, at->second) << key;
    }
  }
}

TEST(BoxedHashMap, AValueKeepsItsAddressWhileOthersComeAndGo) {
  BoxedHashMap<int, int> map;
  int& kept = map[7];
  kept = 70;
  // Enough inserts to grow the table several times, and takes that shift runs back.
  for (int key = 100; key < 1100; ++key) map[key] = key;
  for (int key = 100; key < 1100; key += 2) EXPECT_NE(map.take(key), nullptr);
  EXPECT_EQ(map.find(7), &kept);
  EXPECT_EQ(kept, 70);
  EXPECT_EQ(map.size(), 501u);
  EXPECT_EQ(map.find(100), nullptr);
  ASSERT_NE(map.find(101), nullptr);
  EXPECT_EQ(*map.find(101), 101);
}

TEST(BoxedHashMap, AnEmptyMapFindsAndTakesNothing) {
  BoxedHashMap<int, int> map;
  EXPECT_EQ(map.find(1), nullptr);
  EXPECT_EQ(map.take(1), nullptr);
  map[1] = 5;
  EXPECT_NE(map.take(1), nullptr);
  EXPECT_EQ(map.find(1), nullptr);
  EXPECT_EQ(map.size(), 0u);
}

}  // namespace
}  // namespace dore
