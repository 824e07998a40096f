/*
 * Checks cursors over number trees by comparing where they stop, which item they hold and what
 * they return with values worked out by hand or by a plain linear scan. Positions are measured in
 * a chosen dimension, the running sum or the item count, and a position is the total before the
 * current item. Seeks come first, then slices cut from the cursor's place, then single steps and
 * range loops. A cursor has to be placed by a seek or a step before its item is read, and the
 * death tests pin that down.
 */
#include "sum_tree/cursor/cursor.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>

#include "sum_tree/test_support/numbers.h"

namespace sum_tree {
namespace {

using testing::Count;
using testing::Number;
using testing::NumberTree;
using testing::Sum;
using testing::tree_of;
using testing::values_of;

TEST(CursorSeek, PresentKeyLeftStopsOnItRightStopsAfter) {
  NumberTree tree = tree_of({5, 5, 5, 5});  // ends at 5, 10, 15, 20
  auto cursor = tree.cursor<Sum>();
  EXPECT_TRUE(cursor.seek(Sum{10}, Bias::Left));
  EXPECT_EQ(cursor.position().value, 5u);
  EXPECT_TRUE(cursor.seek(Sum{10}, Bias::Right));
  EXPECT_EQ(cursor.position().value, 10u);

  // 12 falls inside the third item, which spans 10 to 15, so both biases stop at its start and
  // report no exact match.
  EXPECT_FALSE(cursor.seek(Sum{12}, Bias::Left));
  EXPECT_EQ(cursor.position().value, 10u);
  EXPECT_FALSE(cursor.seek(Sum{12}, Bias::Right));
  EXPECT_EQ(cursor.position().value, 10u);

  // Beyond the total of 20 there is no item left, and the position stays at the total, not at the
  // target.
  EXPECT_FALSE(cursor.seek(Sum{25}, Bias::Left));
  EXPECT_EQ(cursor.item(), nullptr);
  EXPECT_EQ(cursor.position().value, 20u);
}

// Seek by running total with both biases over trees with zero-sized items, against prefix sums.
TEST(CursorSeek, MatchesPrefixSumsOnRandomTrees) {
  for (std::uint32_t seed : {3u, 9u, 27u}) {
    std::mt19937 random(seed);
    std::vector<std::uint32_t> values(1 + random() % 2000);
    // Values run from 0 to 3, so many neighbouring items share the same end.
    for (auto& value : values) value = random() % 4;
    NumberTree tree = tree_of(values);
    std::vector<std::uint64_t> ends;
    std::uint64_t total = 0;
    for (auto value : values) ends.push_back(total += value);

    for (int probe = 0; probe < 300; ++probe) {
      // Targets reach total + 2, so some lie past the end of the tree.
      std::uint64_t target = random() % (total + 3);
      for (Bias bias : {Bias::Left, Bias::Right}) {
        std::size_t index = 0;
        // Left stops at the first end not below the target, Right at the first end above it. For
        // values 2, 0, 3 the ends are 2, 2, 5: target 2 gives index 0 with Left and index 2 with
        // Right.
        while (index < values.size() && (ends[index] < target || (bias == Bias::Right && ends[index] == target))) {
          ++index;
        }
        std::uint64_t start = index == 0 ? 0 : ends[index - 1];
        // Left matches on the end of the item it stops on, Right on its start. Target 0 before a
        // first item of 2 is therefore found with Right but not with Left.
        bool expected_found =
            bias == Bias::Left ? target == (index < values.size() ? ends[index] : total) : target == start;
        auto cursor = tree.cursor<Sum>();
        bool found = cursor.seek(Sum{target}, bias);
        ASSERT_EQ(found, expected_found) << "target " << target;
        ASSERT_EQ(cursor.position().value, start) << "target " << target;
        if (index < values.size()) {
          ASSERT_NE(cursor.item(), nullptr);
          // The item's place, counted by the item dimension.
          auto by_count = tree.cursor<Count>();
          // Zero-sized items share a sum position, so only the item's address shows that the seek
          // stopped on the right one.
          by_count.seek(Count{index}, Bias::Right);
          EXPECT_EQ(cursor.item(), by_count.item());
        } else {
          EXPECT_EQ(cursor.item(), nullptr);
        }
      }
    }
  }
}

TEST(CursorSeek, SeekForwardContinuesFromCurrentItem) {
  NumberTree tree = tree_of(std::vector<std::uint32_t>(500, 1));
  auto cursor = tree.cursor<Count>();
  // Targets must not decrease for a forward seek; these run 0, 37, 74 and so on up to 481.
  for (std::size_t target = 0; target <= 500; target += 37) {
    cursor.seek_forward(Count{target}, Bias::Right);
    EXPECT_EQ(cursor.position().value, target);
  }
  cursor.seek_forward(End{}, Bias::Right);
  EXPECT_EQ(cursor.position().value, 500u);
  EXPECT_EQ(cursor.item(), nullptr);
}

TEST(CursorSlice, SliceThenSuffixRebuildsTheTree) {
  std::vector<std::uint32_t> values;
  for (std::uint32_t i = 0; i < 777; ++i) values.push_back(i % 13);
  NumberTree tree = tree_of(values);
  // Besides both ends, the cuts sit around 12, a leaf's capacity, and 144, the most items a node
  // over leaves can hold.
  for (std::size_t cut : {0u, 1u, 11u, 12u, 13u, 144u, 145u, 500u, 776u, 777u}) {
    for (Bias bias : {Bias::Left, Bias::Right}) {
      auto cursor = tree.cursor<Count>();
      NumberTree rebuilt = cursor.slice(Count{cut}, bias);
      // Read before the append below, which grows this same tree back to full length.
      std::vector<std::uint32_t> prefix = values_of(rebuilt);
      // The slice left the cursor at the cut, so the suffix starts exactly where the prefix ended.
      NumberTree suffix = cursor.suffix();
      rebuilt.append(suffix);
      EXPECT_EQ(values_of(rebuilt), values) << cut;
      EXPECT_EQ(rebuilt.summary(), tree.summary()) << cut;
      // With left bias the item that ends at the cut stays in the suffix.
      std::size_t expected_prefix = bias == Bias::Left && cut > 0 ? cut - 1 : cut;
      EXPECT_EQ(prefix.size(), expected_prefix) << cut;
      EXPECT_EQ(suffix.summary().count, values.size() - expected_prefix) << cut;
    }
  }
}

TEST(CursorSlice, SlicesBetweenTwoSeeks) {
  NumberTree tree = tree_of(std::vector<std::uint32_t>(1000, 2));
  auto cursor = tree.cursor<Sum>();
  cursor.seek(Sum{100}, Bias::Right);
  // A slice starts at the cursor's place, not at the tree's start: items 50 to 549 of size 2 make
  // 500 items and a sum of 1000.
  NumberTree middle = cursor.slice(Sum{1100}, Bias::Right);
  EXPECT_EQ(middle.summary().count, 500u);
  EXPECT_EQ(middle.summary().sum, 1000u);
  EXPECT_EQ(cursor.position().value, 1100u);
}

TEST(CursorWalk, FreshCursorNextIsFirstPrevIsLast) {
  NumberTree tree = tree_of({10, 20, 30});
  auto forward = tree.cursor<Count>();
  forward.next();
  EXPECT_EQ(forward.item()->value, 10u);
  auto backward = tree.cursor<Count>();
  backward.prev();
  EXPECT_EQ(backward.item()->value, 30u);
  EXPECT_EQ(backward.position().value, 2u);

  backward.prev();
  backward.prev();
  EXPECT_EQ(backward.item()->value, 10u);
  // Stepping back from the first item leaves the cursor before the start, from where one step
  // forward returns to that item.
  backward.prev();
  EXPECT_EQ(backward.item(), nullptr);
  EXPECT_EQ(backward.position().value, 0u);
  backward.next();
  EXPECT_EQ(backward.item()->value, 10u);
}

// Walk forward to the end and back to the start over a tall tree, checking item and position.
TEST(CursorWalk, NextAndPrevVisitEveryItemWithPositions) {
  std::vector<std::uint32_t> values;
  for (std::uint32_t i = 0; i < 1800; ++i) values.push_back(i % 7);
  NumberTree tree = tree_of(values);
  // 1800 items exceed the 144 that fit under a single node over leaves, so the walk has to cross
  // between internal nodes.
  ASSERT_GE(tree.height(), 2);
  auto cursor = tree.cursor<Sum>();
  std::uint64_t start = 0;
  cursor.next();
  for (std::size_t i = 0; i < values.size(); ++i) {
    ASSERT_NE(cursor.item(), nullptr);
    ASSERT_EQ(cursor.item()->value, values[i]);
    ASSERT_EQ(cursor.position().value, start);
    start += values[i];
    cursor.next();
  }
  EXPECT_EQ(cursor.item(), nullptr);
  // A further step at the end changes nothing, so the first step back below still lands on the
  // last item.
  cursor.next();
  EXPECT_EQ(cursor.item(), nullptr);
  for (std::size_t i = values.size(); i-- > 0;) {
    cursor.prev();
    // Subtracted before the checks because a position is where the item starts, not where it ends.
    start -= values[i];
    ASSERT_NE(cursor.item(), nullptr);
    ASSERT_EQ(cursor.item()->value, values[i]);
    ASSERT_EQ(cursor.position().value, start);
  }
  cursor.prev();
  EXPECT_EQ(cursor.item(), nullptr);
}

TEST(CursorWalk, PrevAfterSeekAndIteration) {
  NumberTree tree = tree_of(std::vector<std::uint32_t>(300, 1));
  auto cursor = tree.cursor<Count>();
  cursor.seek(Count{150}, Bias::Right);
  cursor.prev();
  EXPECT_EQ(cursor.position().value, 149u);
  // A forward seek also works after a step back, here from 149 to 160.
  cursor.seek_forward(Count{160}, Bias::Right);
  EXPECT_EQ(cursor.position().value, 160u);

  std::size_t visited = 0;
  // The loop starts with the current item, number 160, and so visits the remaining 140 of 300.
  for (const Number& item : cursor) {
    EXPECT_EQ(item.value, 1u);
    ++visited;
  }
  EXPECT_EQ(visited, 140u);

  // A cursor that was never placed iterates from the first item.
  auto fresh = tree.cursor<Count>();
  std::size_t all = 0;
  for (const Number& item : fresh) all += item.value;
  EXPECT_EQ(all, 300u);
}

TEST(CursorWalk, EmptyTree) {
  NumberTree tree;
  auto cursor = tree.cursor<Count>();
  cursor.next();
  EXPECT_EQ(cursor.item(), nullptr);
  cursor.prev();
  EXPECT_EQ(cursor.item(), nullptr);
  // An empty tree totals 0, so a target of 1 cannot be matched.
  EXPECT_FALSE(cursor.seek(Count{1}, Bias::Left));
  EXPECT_TRUE(cursor.suffix().is_empty());
}

TEST(CursorDeathTest, FatalMisuse) {
  NumberTree tree = tree_of({1, 2, 3});
  // The statement runs in a child process, so the tree here outlives the crash and serves the
  // second check too.
  EXPECT_DEATH(
      {
        auto cursor = tree.cursor<Count>();
        cursor.seek(Count{2}, Bias::Right);
        cursor.seek_forward(Count{1}, Bias::Right);
      },
      "cannot seek backward");
  EXPECT_DEATH(
      {
        auto cursor = tree.cursor<Count>();
        (void)cursor.item();
      },
      "Must call `seek`, `next` or `prev` before calling this method");
}

}  // namespace
}  // namespace sum_tree
