#include "sum_tree/sum_tree/node_ref.h"

#include <gtest/gtest.h>

#include <atomic>
#include <deque>
#include <list>
#include <numeric>
#include <string>
#include <thread>
#include <vector>

#include "sum_tree/sum_tree/sum_tree.h"
#include "sum_tree/test_support/numbers.h"

namespace sum_tree {
namespace {

using testing::Count;
using testing::Number;
using testing::NumberTree;
using testing::values_of;

// An item with a heap-held text that counts its live copies, so that every copy a tree makes is
// seen to be destroyed exactly once.
struct Tracked {
  static inline std::atomic<int> live{0};
  std::string text;

  explicit Tracked(std::string value) : text(std::move(value)) { ++live; }
  Tracked(const Tracked& other) : text(other.text) { ++live; }
  Tracked& operator=(const Tracked&) = default;
  ~Tracked() { --live; }

  struct Summary {
    std::size_t count = 0;
    void add_summary(const Summary& other) { count += other.count; }
  };
  Summary summary() const { return {1}; }
};

struct TrackedCount {
  std::size_t value = 0;
  void add_summary(const Tracked::Summary& summary) { value += summary.count; }
  auto operator<=>(const TrackedCount&) const = default;
};

using TrackedTree = SumTree<Tracked>;

std::vector<Tracked> tracked_items(std::size_t count) {
  std::vector<Tracked> items;
  items.reserve(count);
  for (std::size_t i = 0; i < count; ++i) items.emplace_back("item number " + std::to_string(i) + " of the tree");
  return items;
}

std::vector<std::string> texts_of(const TrackedTree& tree) {
  std::vector<std::string> texts;
  for (const Tracked& item : tree.iter()) texts.push_back(item.text);
  return texts;
}

std::vector<std::uint32_t> iota(std::size_t count) {
  std::vector<std::uint32_t> values(count);
  std::iota(values.begin(), values.end(), 0u);
  return values;
}

// Several blocks of leaves, the last one partly filled.
constexpr std::size_t kManyItems = 3 * kLeavesPerBlock * kNodeCapacity + 5;

TEST(SumTreeBlocks, EveryItemCopyIsDestroyedOnce) {
  for (std::size_t count : {std::size_t{0}, std::size_t{1}, std::size_t{12}, std::size_t{13}, kManyItems}) {
    SCOPED_TRACE(count);
    {
      auto items = tracked_items(count);
      const int before = Tracked::live;
      {
        TrackedTree tree = TrackedTree::from_iter(items);
        EXPECT_EQ(Tracked::live, before + static_cast<int>(count));
        EXPECT_EQ(tree.summary().count, count);
      }
      EXPECT_EQ(Tracked::live, before);
    }
    EXPECT_EQ(Tracked::live, 0);
  }
}

TEST(SumTreeBlocks, LeavesOutliveTheTreeThatBuiltThem) {
  auto items = tracked_items(kManyItems);
  std::vector<std::string> expected;
  for (std::size_t i = 1000; i < kManyItems; ++i) expected.push_back(items[i].text);
  TrackedTree suffix;
  TrackedTree prefix;
  {
    TrackedTree tree = TrackedTree::from_iter(items);
    auto cursor = tree.cursor<TrackedCount>();
    prefix = cursor.slice(TrackedCount{1000}, Bias::Right);
    suffix = cursor.suffix();
  }
  // The suffix shares the leaves of the dropped tree; changing it copies what it changes.
  EXPECT_EQ(texts_of(suffix), expected);
  suffix.push(Tracked("pushed"));
  expected.push_back("pushed");
  prefix = TrackedTree();
  EXPECT_EQ(texts_of(suffix), expected);
  suffix = TrackedTree();
  items.clear();
  EXPECT_EQ(Tracked::live, 0);
}

// Every kind of input range builds the same tree: contiguous, sized, and of unknown length.
TEST(SumTreeBlocks, InputRangesBuildTheSameTree) {
  for (std::size_t count : {std::size_t{0}, std::size_t{7}, std::size_t{145}, kManyItems}) {
    SCOPED_TRACE(count);
    std::vector<Number> numbers;
    for (std::uint32_t value : iota(count)) numbers.push_back({value});
    std::deque<Number> deque(numbers.begin(), numbers.end());
    std::list<Number> list(numbers.begin(), numbers.end());
    std::vector<NumberTree> trees;
    trees.push_back(NumberTree::from_iter(numbers));
    trees.push_back(NumberTree::from_iter(deque));
    trees.push_back(NumberTree::from_iter(list));
    for (const NumberTree& tree : trees) {
      EXPECT_EQ(values_of(tree), iota(count));
      EXPECT_EQ(tree.summary(), trees.front().summary());
      EXPECT_EQ(tree.height(), trees.front().height());
    }
  }
}

// Copies of one tree's parts dropped on several threads at once: each leaf and each block goes
// exactly once, whichever thread drops it last.
TEST(SumTreeBlocks, CopiesDroppedOnManyThreads) {
  auto items = tracked_items(kManyItems);
  for (int round = 0; round < 20; ++round) {
    std::vector<TrackedTree> parts;
    {
      TrackedTree tree = TrackedTree::from_iter(items);
      for (std::size_t cut = 0; cut < kManyItems; cut += 500) {
        auto cursor = tree.cursor<TrackedCount>();
        cursor.slice(TrackedCount{cut}, Bias::Right);
        parts.push_back(cursor.suffix());
      }
      parts.push_back(tree);
    }
    std::vector<std::thread> threads;
    std::atomic<bool> go{false};
    for (TrackedTree& part : parts) {
      threads.emplace_back([&go, held = std::move(part)]() mutable {
        while (!go) std::this_thread::yield();
        held = TrackedTree();
      });
    }
    go = true;
    for (auto& thread : threads) thread.join();
  }
  items.clear();
  EXPECT_EQ(Tracked::live, 0);
}

}  // namespace
}  // namespace sum_tree
