/*
 * Checks a summed tree of numbers against plain vectors and a std::map: its shape, appending,
 * iteration, keyed insertion, in-place updates and sharing between copies. Most tests build a tree
 * in bulk from consecutive numbers, edit it, read the items back and compare them with a model
 * that had the same edit. A recursive walk then recomputes the cached summaries from the leaves
 * up, so a wrong total shows even where the items are right. Copies taken before an edit are
 * compared again after it, because copies share nodes and an edit must not reach them.
 */
#include "sum_tree/sum_tree/sum_tree.h"

#include <gtest/gtest.h>

#include <map>
#include <numeric>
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

// Yields 0, 1, ..., count - 1, so an item's value equals its index and a misplaced item shows up
// by value. A count of 0 gives an empty vector.
std::vector<std::uint32_t> iota(std::size_t count) {
  std::vector<std::uint32_t> values(count);
  std::iota(values.begin(), values.end(), 0u);
  return values;
}

// Every cached summary matches its node, heights step down by one, internal nodes have children.
void check_invariants(const Node<Number>& node) {
  // Starts from zero, so an empty root leaf passes only if its own summary is zero too.
  Number::Summary sum{};
  if (node.is_leaf()) {
    ASSERT_EQ(node.items().size(), node.item_summaries().size());
    for (std::size_t i = 0; i < node.items().size(); ++i) {
      EXPECT_EQ(node.item_summaries()[i], node.items()[i].summary());
      sum.add_summary(node.item_summaries()[i]);
    }
  } else {
    ASSERT_GT(node.len(), 0u);
    ASSERT_EQ(node.child_trees().size(), node.child_summaries().size());
    for (std::size_t i = 0; i < node.child_trees().size(); ++i) {
      const Node<Number>& child = node.child_trees()[i].root();
      // With each child exactly one lower than its parent, all leaves end up at the same depth.
      EXPECT_EQ(child.height() + 1, node.height());
      EXPECT_EQ(node.child_summaries()[i], child.summary);
      sum.add_summary(node.child_summaries()[i]);
      check_invariants(child);
    }
  }
  // The total is built from the cached entries, which the loops above have compared with the items
  // or children themselves.
  EXPECT_EQ(sum, node.summary);
}

// Leaves and internal nodes both take twelve entries. 13 items give leaves of 12 and 1 under one
// root. 145 = 12 * 12 + 1 items give 13 leaves, which need two parents, of 12 leaves and 1 leaf,
// and so a root at height 2.
TEST(SumTreeShape, BulkBuildFillsLeavesOfTwelve) {
  NumberTree thirteen = tree_of(iota(13));
  ASSERT_EQ(thirteen.height(), 1);
  ASSERT_EQ(thirteen.root().child_trees().size(), 2u);
  EXPECT_EQ(thirteen.root().child_trees()[0].root().len(), 12u);
  EXPECT_EQ(thirteen.root().child_trees()[1].root().len(), 1u);

  NumberTree big = tree_of(iota(145));
  ASSERT_EQ(big.height(), 2);
  ASSERT_EQ(big.root().child_trees().size(), 2u);
  EXPECT_EQ(big.root().child_trees()[0].root().len(), 12u);
  EXPECT_EQ(big.root().child_trees()[1].root().len(), 1u);
  EXPECT_EQ(values_of(big), iota(145));
  check_invariants(big.root());

  EXPECT_TRUE(tree_of({}).is_empty());
  EXPECT_EQ(tree_of({}).summary(), Number::Summary{});
}

// Twelve items fill a single leaf root. The thirteenth splits it 7 and 6, and a new root goes
// above the halves, raising the height from 0 to 1.
TEST(SumTreeShape, PushingIntoFullLeafSplitsSevenSix) {
  NumberTree tree = tree_of(iota(12));
  ASSERT_EQ(tree.height(), 0);
  tree.push({12});
  ASSERT_EQ(tree.height(), 1);
  ASSERT_EQ(tree.root().child_trees().size(), 2u);
  EXPECT_EQ(tree.root().child_trees()[0].root().len(), 7u);
  EXPECT_EQ(tree.root().child_trees()[1].root().len(), 6u);
  EXPECT_EQ(values_of(tree), iota(13));
  check_invariants(tree.root());
}

TEST(SumTreeShape, PushingManyKeepsNodesWithinCapacity) {
  NumberTree tree;
  for (std::uint32_t i = 0; i < 5000; ++i) tree.push({i});
  EXPECT_EQ(values_of(tree), iota(5000));
  EXPECT_EQ(tree.summary().count, 5000u);
  check_invariants(tree.root());
  // Pushing one by one keeps nodes at least half full, so the tree stays shallow.
  EXPECT_LE(tree.height(), 5);
}

TEST(SumTreeAppend, EmptySidesChangeNothingAndShare) {
  NumberTree tree = tree_of(iota(30));
  NumberTree before = tree;
  tree.append(NumberTree());
  // Compares the identity of the root node, not just the contents: appending nothing must not
  // rebuild the tree, and an empty tree must take over the other's root as it is.
  EXPECT_TRUE(tree.shares_root_with(before));

  NumberTree empty;
  empty.append(tree);
  EXPECT_TRUE(empty.shares_root_with(tree));
}

TEST(SumTreeAppend, TreesOfEveryHeightCombination) {
  // The sizes cover an empty tree, partly and exactly full leaves, and bulk-built trees of height
  // 1 (13, 70), 2 (145) and 3 (2000), so either side may be the taller one.
  for (std::size_t left : {0u, 1u, 5u, 12u, 13u, 70u, 145u, 2000u}) {
    for (std::size_t right : {0u, 1u, 6u, 12u, 20u, 145u, 2000u}) {
      std::vector<std::uint32_t> expected = iota(left + right);
      NumberTree tree = tree_of(std::vector<std::uint32_t>(expected.begin(), expected.begin() + left));
      tree.append(tree_of(std::vector<std::uint32_t>(expected.begin() + left, expected.end())));
      EXPECT_EQ(values_of(tree), expected) << left << " + " << right;
      check_invariants(tree.root());
    }
  }
}

TEST(SumTreeAccess, FirstLastAndIter) {
  NumberTree tree = tree_of(iota(145));
  EXPECT_EQ(tree.first()->value, 0u);
  EXPECT_EQ(tree.last()->value, 144u);
  EXPECT_EQ(NumberTree().first(), nullptr);
  EXPECT_EQ(NumberTree().last(), nullptr);

  // Walking 145 items crosses leaf boundaries at each multiple of 12 and, at 144, the boundary
  // between the root's two children.
  auto iter = tree.iter();
  for (std::uint32_t i = 0; i < 145; ++i) {
    const Number* item = iter.next();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->value, i);
  }
  // An exhausted iterator must keep returning null on repeated calls, not wrap around or step
  // outside the tree.
  for (int again = 0; again < 3; ++again) EXPECT_EQ(iter.next(), nullptr);

  auto empty_iter = NumberTree().iter();
  EXPECT_EQ(empty_iter.next(), nullptr);
  EXPECT_EQ(empty_iter.next(), nullptr);
}

// An item ordered by key. Adding a summary overwrites the key instead of accumulating, so a
// subtree's summary is the key of its last item, which is also its largest as long as the items
// stay sorted.
struct Keyed {
  std::uint32_t key_value = 0;
  int payload = 0;
  struct Key {
    std::uint32_t value = 0;
    void add_summary(const Key& summary) { value = summary.value; }
    auto operator<=>(const Key&) const = default;
  };
  using Summary = Key;
  Summary summary() const { return {key_value}; }
  Key key() const { return {key_value}; }
};

TEST(SumTreeInsertOrReplace, KeepsKeyOrderAndReplacesEqualKeys) {
  SumTree<Keyed> tree;
  std::mt19937 random(7);
  std::map<std::uint32_t, int> model;
  for (int i = 0; i < 600; ++i) {
    // Only 200 keys are possible for 600 insertions, so at least 400 of them must replace an item.
    std::uint32_t key = random() % 200;
    std::optional<Keyed> replaced = tree.insert_or_replace({key, i});
    // Looked up before the model is updated below; afterwards the key would always be present. The
    // payload is the loop index, so it tells exactly which earlier insertion was replaced.
    auto found = model.find(key);
    ASSERT_EQ(replaced.has_value(), found != model.end()) << key;
    if (replaced) {
      EXPECT_EQ(replaced->payload, found->second);
    }
    model[key] = i;
  }
  using Pairs = std::vector<std::pair<std::uint32_t, int>>;
  Pairs items;
  for (const Keyed& item : tree.iter()) items.emplace_back(item.key_value, item.payload);
  // The map iterates in ascending order with unique keys, so equality also proves that the tree is
  // sorted and holds no duplicates.
  EXPECT_EQ(items, Pairs(model.begin(), model.end()));
}

// Random edits against a vector, keeping every earlier version to check that none changed.
TEST(SumTreeModel, RandomEditsMatchVectorAndOldVersionsStay) {
  for (std::uint32_t seed : {1u, 2u, 3u, 42u}) {
    std::mt19937 random(seed);
    auto random_values = [&](std::size_t max_count) {
      // The fixed seeds make each run repeatable, but the draws share one generator, so adding or
      // reordering a draw changes all later edits.
      std::vector<std::uint32_t> values(random() % (max_count + 1));
      for (auto& value : values) value = random() % 10;
      return values;
    };
    NumberTree tree;
    std::vector<std::uint32_t> model;
    std::vector<std::pair<NumberTree, std::vector<std::uint32_t>>> versions;

    for (int step = 0; step < 300; ++step) {
      switch (random() % 5) {
        case 0: {  // push
          std::uint32_t value = random() % 10;
          tree.push({value});
          model.push_back(value);
          break;
        }
        case 1: {  // extend by a bulk-built tree
          std::vector<std::uint32_t> values = random_values(300);
          tree.append(tree_of(values));
          model.insert(model.end(), values.begin(), values.end());
          break;
        }
        case 2: {  // keep a prefix
          // The + 1 lets the cut fall at the very end, keeping everything, and avoids a modulo by
          // zero when the model is empty.
          std::size_t cut = random() % (model.size() + 1);
          auto cursor = tree.cursor<Count>();
          tree = cursor.slice(Count{cut}, Bias::Right);
          model.resize(cut);
          break;
        }
        case 3: {  // replace a range in the middle with new values
          std::size_t from = random() % (model.size() + 1);
          std::size_t to = from + random() % (model.size() - from + 1);
          std::vector<std::uint32_t> values = random_values(20);
          auto cursor = tree.cursor<Count>();
          // One cursor does all three steps in order, moving only forward. With 10 items, from = 3
          // and to = 5, the slice takes items 0 to 2, the seek skips 3 and 4, and the suffix
          // returns 5 to 9. When from equals to, this is a pure insertion.
          NumberTree edited = cursor.slice(Count{from}, Bias::Right);
          cursor.seek_forward(Count{to}, Bias::Right);
          for (std::uint32_t value : values) edited.push({value});
          edited.append(cursor.suffix());
          tree = edited;
          model.erase(model.begin() + from, model.begin() + to);
          model.insert(model.begin() + from, values.begin(), values.end());
          break;
        }
        case 4: {  // drop a prefix
          std::size_t cut = random() % (model.size() + 1);
          auto cursor = tree.cursor<Count>();
          cursor.seek(Count{cut}, Bias::Right);
          tree = cursor.suffix();
          model.erase(model.begin(), model.begin() + cut);
          break;
        }
      }
      ASSERT_EQ(tree.summary().count, model.size()) << "seed " << seed << " step " << step;
      // Steps 0, 10, ..., 290 are kept, 30 snapshots per seed.
      if (step % 10 == 0) versions.emplace_back(tree, model);
    }
    // Compared only after all the edits, so a later edit that wrote into a shared node would show
    // up here.
    for (const auto& [version, values] : versions) {
      ASSERT_EQ(values_of(version), values) << "seed " << seed;
      check_invariants(version.root());
    }
    EXPECT_EQ(values_of(tree), model);
  }
}

TEST(SumTreeUpdateItem, ChangesTheItemASeekStopsAtAndTheSummariesAboveIt) {
  struct Case {
    std::uint32_t size, index;
  };
  // The cases cover a lone item, the end of a full leaf, the single item of a second leaf, and
  // first, middle and last items of taller trees.
  for (Case c : std::vector<Case>{{1, 0}, {12, 11}, {13, 12}, {145, 0}, {145, 77}, {2000, 1999}, {2000, 1234}}) {
    NumberTree tree = tree_of(iota(c.size));
    std::size_t calls = 0;
    bool found = tree.update_item<Count>(Count{c.index}, Bias::Right, [&](Number& item, const Count& position) {
      ++calls;
      EXPECT_EQ(position.value, c.index);
      // Larger than any other value in the tree, so the root's maximum must become this number if
      // the summaries on the path were refreshed.
      item.value = 100000 + c.index;
    });
    ASSERT_TRUE(found) << c.size << " " << c.index;
    EXPECT_EQ(calls, 1u);
    std::vector<std::uint32_t> expected = iota(c.size);
    expected[c.index] = 100000 + c.index;
    EXPECT_EQ(values_of(tree), expected);
    EXPECT_EQ(tree.summary().max, 100000 + c.index);
    EXPECT_EQ(tree.extent<Sum>().value, std::accumulate(expected.begin(), expected.end(), std::uint64_t{0}));
    check_invariants(tree.root());
  }
}

TEST(SumTreeUpdateItem, StopsWhereACursorStopsInEitherBias) {
  NumberTree tree = tree_of(std::vector<std::uint32_t>(300, 3));  // items end at 3, 6, 9, ...
  for (Bias bias : {Bias::Left, Bias::Right}) {
    // The total is 300 * 3 = 900, so each target lies before the end and an item is found. Targets
    // such as 6 or 450 fall between two items, where the bias matters, so the expected start comes
    // from a cursor and isn't computed.
    for (std::uint64_t target : {0u, 1u, 3u, 4u, 6u, 450u, 897u, 899u}) {
      auto cursor = tree.cursor<Sum>();
      cursor.seek(Sum{target}, bias);
      ASSERT_NE(cursor.item(), nullptr);
      std::uint64_t expected_start = cursor.position().value;
      // A fresh copy for each target keeps the base tree at 900, so one 3 turned into 5 always
      // gives 902.
      NumberTree changed = tree;
      std::uint64_t start = 0;
      ASSERT_TRUE(changed.update_item<Sum>(Sum{target}, bias, [&](Number& item, const Sum& position) {
        start = position.value;
        item.value = 5;
      }));
      EXPECT_EQ(start, expected_start) << target;
      EXPECT_EQ(changed.extent<Sum>().value, 902u);
      auto check = changed.cursor<Count>();
      // Items before the changed one are all 3, so its start divided by 3 is its index: target 4
      // lies in the item starting at 3, index 1.
      check.seek(Count{expected_start / 3}, Bias::Right);
      EXPECT_EQ(check.item()->value, 5u) << target;
    }
  }
}

TEST(SumTreeUpdateItem, PastTheEndChangesNothing) {
  NumberTree empty;
  NumberTree tree = tree_of(iota(30));
  auto never = [](Number&, const Count&) { ADD_FAILURE() << "called past the end"; };
  EXPECT_FALSE(empty.update_item<Count>(Count{0}, Bias::Right, never));
  // The last index is 29, so 30 is the first position with no item.
  EXPECT_FALSE(tree.update_item<Count>(Count{30}, Bias::Right, never));
  EXPECT_EQ(values_of(tree), iota(30));
  check_invariants(tree.root());
}

TEST(SumTreePersistence, UpdatingAnItemLeavesEveryCopyAsItWas) {
  // 500 items fill 42 leaves under four parents, each full parent covering 144 items. Index 321
  // lies under the third (288 to 431), so the first child is off the changed path.
  NumberTree tree = tree_of(iota(500));
  NumberTree copy = tree;
  ASSERT_TRUE(tree.update_item<Count>(Count{321}, Bias::Right, [](Number& item, const Count&) { item.value = 7; }));
  EXPECT_EQ(values_of(copy), iota(500));
  check_invariants(copy.root());
  std::vector<std::uint32_t> expected = iota(500);
  expected[321] = 7;
  EXPECT_EQ(values_of(tree), expected);
  // The copy's nodes off the changed path are still shared.
  EXPECT_TRUE(tree.root().child_trees()[0].shares_root_with(copy.root().child_trees()[0]));
  check_invariants(tree.root());
}

TEST(SumTreePersistence, CloneUnchangedByLaterPushes) {
  NumberTree tree = tree_of(iota(100));
  NumberTree clone = tree;
  for (std::uint32_t i = 100; i < 400; ++i) tree.push({i});
  EXPECT_EQ(values_of(clone), iota(100));
  EXPECT_EQ(clone.summary().count, 100u);
  EXPECT_EQ(values_of(tree), iota(400));
}

TEST(SumTreePersistence, AppendLeavesTheAppendedTreeAlone) {
  NumberTree left = tree_of(iota(40));
  NumberTree right = tree_of(std::vector<std::uint32_t>(50, 7));
  NumberTree joined = left;
  joined.append(right);
  // Pushed after the append, when the end of the joined tree may share nodes with the right tree;
  // writing into them in place would change that tree.
  joined.push({99});
  EXPECT_EQ(values_of(left), iota(40));
  EXPECT_EQ(values_of(right), std::vector<std::uint32_t>(50, 7));
  EXPECT_EQ(joined.summary().count, 91u);
  // 0 to 39 add up to 780, the fifty sevens to 350, and the pushed item adds 99.
  EXPECT_EQ(joined.extent<Sum>().value, 40u * 39u / 2u + 350u + 99u);
}

TEST(SumTreeDeathTest, NodeKindMisuseIsFatal) {
  // Three items fit in a leaf root, while 30 need several leaves and so an internal root. Each
  // call must end the process with the given message.
  NumberTree leaf = tree_of(iota(3));
  NumberTree internal = tree_of(iota(30));
  EXPECT_DEATH(leaf.root().child_trees(), "Leaf nodes have no child trees");
  EXPECT_DEATH(internal.root().items(), "Internal nodes have no items");
}

}  // namespace
}  // namespace sum_tree
