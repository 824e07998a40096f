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
// Internal nodes in two blocks: one more node over leaves than a block holds.
constexpr std::size_t kManyInternalItems = kInternalsPerBlock * kNodeCapacity * kNodeCapacity + 7;
// An item whose leaves are not a whole number of 16-byte units (a Number leaf is), so that a
// streamed leaf is copied both ways.
struct Step {
  std::uint32_t rise = 0;
  struct Summary {
    std::uint64_t count = 0;
    std::uint64_t height = 0;
    void add_summary(const Summary& other) {
      count += other.count;
      height += other.height;
    }
    bool operator==(const Summary&) const = default;
  };
  Summary summary() const { return {1, rise}; }
  bool operator==(const Step&) const = default;
};
static_assert(sizeof(LeafNode<Step>) % 16 != 0 && sizeof(LeafNode<Number>) % 16 == 0);

// Enough leaves of `T` for a bulk build to write them around the cache, the last one partly filled.
template <typename T>
constexpr std::size_t kStreamedItems = kStreamedBuildBytes / sizeof(LeafNode<T>) * kNodeCapacity + 5;

// Both trees have the same shape, entries and cached summaries, node by node, each entry with
// its summary.
template <typename T>
void expect_same_nodes(const Node<T>& a, const Node<T>& b) {
  ASSERT_EQ(a.height(), b.height());
  ASSERT_EQ(a.len(), b.len());
  ASSERT_EQ(a.summary, b.summary);
  for (const Node<T>* node : {&a, &b}) {
    ASSERT_EQ(node->is_leaf() ? node->item_summaries().size() : node->child_summaries().size(), node->len());
  }
  for (std::size_t i = 0; i < a.len(); ++i) {
    ASSERT_EQ(a.entry_summary(i), b.entry_summary(i)) << "entry " << i << " at height " << int(a.height());
    if (a.is_leaf()) {
      ASSERT_EQ(a.items()[i], b.items()[i]);
    } else {
      expect_same_nodes(a.child_trees()[i].root(), b.child_trees()[i].root());
    }
  }
}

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

// Items without a destructor: the tree that built them frees its leaves without reading them, so
// leaves another tree still holds must be told apart from the rest of their block.
TEST(SumTreeBlocks, SharedLeavesOfPlainItemsOutliveTheTreeThatBuiltThem) {
  std::vector<Number> numbers;
  for (std::uint32_t value : iota(kManyItems)) numbers.push_back({value});
  // Cuts inside a leaf, at a leaf's end and at a block's end.
  for (std::size_t cut :
       {std::size_t{5}, std::size_t{kNodeCapacity}, kLeavesPerBlock * kNodeCapacity, kManyItems - 1}) {
    SCOPED_TRACE(cut);
    NumberTree prefix;
    NumberTree suffix;
    NumberTree middle;
    {
      NumberTree tree = NumberTree::from_iter(numbers);
      auto cursor = tree.cursor<Count>();
      prefix = cursor.slice(Count{cut}, Bias::Right);
      suffix = cursor.suffix();
      // One leaf held on its own, as the root of a tree.
      auto at = tree.cursor<Count>();
      at.seek(Count{cut / 2}, Bias::Right);
      middle = at.slice(Count{cut / 2 + 1}, Bias::Right);
    }
    std::vector<std::uint32_t> all = iota(kManyItems);
    EXPECT_EQ(values_of(prefix),
              std::vector<std::uint32_t>(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(cut)));
    EXPECT_EQ(values_of(suffix), std::vector<std::uint32_t>(all.begin() + static_cast<std::ptrdiff_t>(cut), all.end()));
    EXPECT_EQ(values_of(middle), std::vector<std::uint32_t>{static_cast<std::uint32_t>(cut / 2)});
    prefix.append(suffix);
    suffix = NumberTree();
    EXPECT_EQ(values_of(prefix), all);
  }
}

// Subtrees taken from either block of internal nodes stay whole after the tree that built them
// goes, and each block goes with its last node.
TEST(SumTreeBlocks, InternalNodesOutliveTheTreeThatBuiltThem) {
  auto items = tracked_items(kManyInternalItems);
  const std::vector<std::string> all = texts_of(TrackedTree::from_iter(items));
  // Inside the first block's nodes, at the end of its last node over leaves, inside the second.
  for (std::size_t cut :
       {std::size_t{700}, kInternalsPerBlock * kNodeCapacity * kNodeCapacity, kManyInternalItems - 20}) {
    SCOPED_TRACE(cut);
    TrackedTree prefix;
    TrackedTree suffix;
    {
      TrackedTree tree = TrackedTree::from_iter(items);
      auto cursor = tree.cursor<TrackedCount>();
      prefix = cursor.slice(TrackedCount{cut}, Bias::Right);
      suffix = cursor.suffix();
    }
    const auto at_cut = all.begin() + static_cast<std::ptrdiff_t>(cut);
    EXPECT_EQ(texts_of(prefix), std::vector<std::string>(all.begin(), at_cut));
    EXPECT_EQ(texts_of(suffix), std::vector<std::string>(at_cut, all.end()));
    prefix.append(suffix);
    suffix = TrackedTree();
    EXPECT_EQ(texts_of(prefix), all);
  }
  items.clear();
  EXPECT_EQ(Tracked::live, 0);
}

// Every kind of input range builds the same tree: contiguous, sized, and of unknown length.
template <typename T>
void expect_input_ranges_build_the_same_tree() {
  for (std::size_t count : {std::size_t{0}, std::size_t{7}, std::size_t{145}, kManyItems, kStreamedItems<T>}) {
    SCOPED_TRACE(count);
    std::vector<T> items;
    for (std::uint32_t value : iota(count)) items.push_back({value * 7 % 1000});
    std::deque<T> deque(items.begin(), items.end());
    std::list<T> list(items.begin(), items.end());
    std::vector<SumTree<T>> trees;
    trees.push_back(SumTree<T>::from_iter(items));
    trees.push_back(SumTree<T>::from_iter(deque));
    trees.push_back(SumTree<T>::from_iter(list));
    for (const SumTree<T>& tree : trees) {
      std::vector<T> walked;
      for (const T& item : tree.iter()) walked.push_back(item);
      EXPECT_EQ(walked, items);
      expect_same_nodes(tree.root(), trees.front().root());
    }
  }
}

TEST(SumTreeBlocks, InputRangesBuildTheSameTree) {
  expect_input_ranges_build_the_same_tree<Number>();
  expect_input_ranges_build_the_same_tree<Step>();
}

// Copies of one tree's parts dropped on several threads at once: each leaf and each block goes
// exactly once, whichever thread drops it last, and a part still held reads whole while other
// threads drop theirs. `intact(part, cut)` checks a part that starts at item `cut`.
template <typename Tree, typename Dimension, typename Items, typename Intact>
void drop_copies_on_many_threads(const Items& items, Intact intact) {
  std::atomic<int> broken{0};
  for (int round = 0; round < 20; ++round) {
    std::vector<std::pair<Tree, std::size_t>> parts;
    {
      Tree tree = Tree::from_iter(items);
      for (std::size_t cut = 0; cut < items.size(); cut += 500) {
        auto cursor = tree.template cursor<Dimension>();
        cursor.slice(Dimension{cut}, Bias::Right);
        parts.emplace_back(cursor.suffix(), cut);
      }
      parts.emplace_back(tree, 0);
    }
    std::vector<std::thread> threads;
    std::atomic<bool> go{false};
    for (auto& part : parts) {
      threads.emplace_back([&, held = std::move(part)]() mutable {
        while (!go) std::this_thread::yield();
        if (round % 2 == 1 && !intact(held.first, held.second)) ++broken;
        held.first = Tree();
      });
    }
    go = true;
    for (auto& thread : threads) thread.join();
  }
  EXPECT_EQ(broken, 0);
}

TEST(SumTreeBlocks, CopiesDroppedOnManyThreads) {
  auto items = tracked_items(kManyItems);
  drop_copies_on_many_threads<TrackedTree, TrackedCount>(items, [&](const TrackedTree& part, std::size_t cut) {
    auto texts = texts_of(part);
    return texts.size() == kManyItems - cut && texts.front() == items[cut].text && texts.back() == items.back().text;
  });
  items.clear();
  EXPECT_EQ(Tracked::live, 0);
}

// The same for leaves freed unread, and for internal nodes in more than one block; the sanitizer
// runs also tell a block freed early or twice.
TEST(SumTreeBlocks, CopiesOfPlainItemsDroppedOnManyThreads) {
  for (std::size_t count : {kManyItems, kManyInternalItems, kStreamedItems<Number>}) {
    SCOPED_TRACE(count);
    std::vector<Number> numbers;
    for (std::uint32_t value : iota(count)) numbers.push_back({value});
    const std::vector<std::uint32_t> expected = iota(count);
    drop_copies_on_many_threads<NumberTree, Count>(numbers, [&](const NumberTree& part, std::size_t cut) {
      auto values = values_of(part);
      return values == std::vector<std::uint32_t>(expected.begin() + static_cast<std::ptrdiff_t>(cut), expected.end());
    });
  }
}

}  // namespace
}  // namespace sum_tree
