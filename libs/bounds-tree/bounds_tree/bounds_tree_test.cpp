/*
 * Tests the rectangle rules, the orders handed out and the tree's shape. A recursive checker walks
 * the tree from its root and tests the structural rules at each node, and the random tests compare
 * results with a plain scan over all stored rectangles or with a second tree built at another
 * time. The seeds are fixed, so a failure repeats.
 */
#include "bounds-tree/bounds_tree/bounds_tree.h"

#include <gtest/gtest.h>

#include <random>
#include <set>

namespace bounds_tree {
namespace {

// Every internal node covers its children, has 1 to 12 of them, keeps its highest order in the
// last child, and every leaf is reachable exactly once. Returns the number of leaves.
std::size_t check_node(const BoundsTree& tree, NodeIndex index, std::set<NodeIndex>& seen) {
  // The references stay valid during the recursion because nothing is inserted meanwhile.
  const Node& node = tree.nodes().at(index);
  // An index met a second time means a node with two parents or a cycle.
  EXPECT_TRUE(seen.insert(index).second) << "node " << index << " reached twice";
  if (node.is_leaf) {
    EXPECT_EQ(node.order, node.max_order);
    return 1;
  }
  EXPECT_GE(node.child_count, 1);
  EXPECT_LE(node.child_count, kMaxChildren);
  // Worked out again from the children, so a stale max_order in the node shows up.
  std::uint32_t highest = 0;
  std::size_t leaves = 0;
  for (std::uint8_t i = 0; i < node.child_count; ++i) {
    const Node& child = tree.nodes().at(node.children[i]);
    // Far edges are recomputed from origin plus size, so allow for float rounding there.
    EXPECT_TRUE(child.bounds.x >= node.bounds.x && child.bounds.y >= node.bounds.y &&
                child.bounds.right() <= node.bounds.right() + 1e-3f &&
                child.bounds.bottom() <= node.bounds.bottom() + 1e-3f)
        << "child outside its parent";
    highest = std::max(highest, child.max_order);
    leaves += check_node(tree, node.children[i], seen);
  }
  EXPECT_EQ(node.max_order, highest);
  EXPECT_EQ(tree.nodes().at(node.children[node.child_count - 1]).max_order, node.max_order)
      << "last child does not hold the highest order";
  return leaves;
}

void check_tree(const BoundsTree& tree, std::uint32_t last_order) {
  ASSERT_TRUE(tree.root().has_value());
  EXPECT_EQ(tree.nodes().at(*tree.root()).max_order, last_order);
  std::set<NodeIndex> seen;
  // Orders start at 1 and each insertion adds one leaf, so the last order is also the leaf count.
  EXPECT_EQ(check_node(tree, *tree.root(), seen), last_order);
}

TEST(BoundsIntersection, TouchingEdgesDoNotIntersect) {
  Bounds a{0, 0, 10, 10};
  EXPECT_FALSE(a.intersects({10, 0, 5, 5}));
  EXPECT_FALSE(a.intersects({0, 10, 5, 5}));
  EXPECT_FALSE(a.intersects({-5, -5, 5, 5}));
  EXPECT_TRUE(a.intersects({9.5f, 9.5f, 5, 5}));
  EXPECT_TRUE(a.intersects({2, 2, 1, 1}));
  // Edges run from 0 to 25 across and from -5 to 10 down, hence 25 by 15.
  EXPECT_EQ(a.union_with({20, -5, 5, 5}), (Bounds{0, -5, 25, 15}));
}

TEST(BoundsTreeOrders, FirstIsOneThenConsecutive) {
  BoundsTree tree;
  EXPECT_EQ(tree.insert({0, 0, 10, 10}), 1u);
  // Overlaps nothing, yet gets 2: an order also exceeds the last one handed out.
  EXPECT_EQ(tree.insert({100, 100, 10, 10}), 2u);  // disjoint
  EXPECT_EQ(tree.insert({5, 5, 10, 10}), 3u);      // overlaps the first
  EXPECT_EQ(tree.highest_intersecting_order({101, 101, 1, 1}), 2u);
  // Both the first and third rectangles cover this spot, and the higher order wins.
  EXPECT_EQ(tree.highest_intersecting_order({6, 6, 1, 1}), 3u);
  EXPECT_EQ(tree.highest_intersecting_order({1, 1, 1, 1}), 1u);
  EXPECT_EQ(tree.highest_intersecting_order({50, 50, 1, 1}), 0u);

  tree.clear();
  EXPECT_FALSE(tree.root().has_value());
  EXPECT_EQ(tree.highest_intersecting_order({0, 0, 100, 100}), 0u);
  EXPECT_EQ(tree.insert({0, 0, 10, 10}), 1u);
  EXPECT_EQ(tree.insert({0, 0, 10, 10}), 2u);
}

// Twelve leaves fill the root, so the next must pair up. Joined with the box at x = 100 its
// half-perimeter is 20, against 36 at x = 80 and 39 at x = 120.
TEST(BoundsTreeShape, ThirteenthRectangleSplitsTheBestFittingLeaf) {
  BoundsTree tree;
  for (std::uint32_t i = 0; i < 12; ++i) {
    EXPECT_EQ(tree.insert({float(i) * 20, 0, 10, 10}), i + 1);
    check_tree(tree, i + 1);
  }
  const Node& root = tree.nodes().at(*tree.root());
  ASSERT_FALSE(root.is_leaf);
  ASSERT_EQ(root.child_count, 12);

  // Nearest to the leaf at x = 100, the sixth rectangle.
  EXPECT_EQ(tree.insert({101, 1, 5, 5}), 13u);
  check_tree(tree, 13);
  // Fetched again, since the insertion may have moved the nodes and left root dangling.
  const Node& after = tree.nodes().at(*tree.root());
  ASSERT_EQ(after.child_count, 12);
  // The pair holds order 13, the highest, so it sits in the last place.
  const Node& pair = tree.nodes().at(after.children[11]);
  ASSERT_FALSE(pair.is_leaf);
  ASSERT_EQ(pair.child_count, 2);
  EXPECT_EQ(tree.nodes().at(pair.children[0]).order, 6u);
  EXPECT_EQ(tree.nodes().at(pair.children[1]).order, 13u);
}

// The search against every stored rectangle, over random scenes of small overlapping boxes.
TEST(BoundsTreeModel, HighestIntersectingOrderMatchesBruteForce) {
  for (std::uint32_t seed : {5u, 17u, 123u}) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> position(0, 500);
    std::uniform_real_distribution<float> extent(0, 60);
    for (int frame = 0; frame < 3; ++frame) {
      BoundsTree tree;
      std::vector<std::pair<Bounds, std::uint32_t>> stored;
      for (std::uint32_t i = 0; i < 600; ++i) {
        Bounds box{position(random), position(random), extent(random), extent(random)};
        if (i % 50 == 0) box = {0, 0, 500, 500};  // a backdrop over everything
        std::uint32_t expected_below = 0;
        for (const auto& [other, order] : stored) {
          if (box.intersects(other)) expected_below = std::max(expected_below, order);
        }
        // Asked before the insertion, so the box is not matched against itself; each query also
        // makes the tree attach the previous box.
        ASSERT_EQ(tree.highest_intersecting_order(box), expected_below) << "seed " << seed << " box " << i;
        std::uint32_t order = tree.insert(box);
        ASSERT_EQ(order, i + 1);
        ASSERT_GT(order, expected_below);
        stored.emplace_back(box, order);
      }
      check_tree(tree, 600);
    }
  }
}

// A tree looked at only after the last insertion is the tree looked at after every one.
TEST(BoundsTreeModel, ATreeBuiltLateIsTheTreeBuiltAlong) {
  std::mt19937 random(11);
  std::uniform_real_distribution<float> position(0, 300);
  std::uniform_real_distribution<float> extent(0, 40);
  // along is brought up to date after each insertion, late only at the comparison below.
  BoundsTree along, late;
  for (int i = 0; i < 400; ++i) {
    Bounds box{position(random), position(random), extent(random), extent(random)};
    along.insert(box);
    (void)along.nodes();
    late.insert(box);
  }
  ASSERT_EQ(along.root(), late.root());
  ASSERT_EQ(along.nodes().size(), late.nodes().size());
  // Nodes are numbered in the order they are made, so equal trees agree index by index.
  for (std::size_t i = 0; i < along.nodes().size(); ++i) {
    const Node& a = along.nodes()[i];
    const Node& b = late.nodes()[i];
    ASSERT_EQ(a.bounds, b.bounds) << i;
    ASSERT_EQ(a.max_order, b.max_order) << i;
    ASSERT_EQ(a.is_leaf, b.is_leaf) << i;
    ASSERT_EQ(a.child_count, b.child_count) << i;
    ASSERT_EQ(a.children, b.children) << i;
  }
  // Agreement alone would not show that the shared shape is valid.
  check_tree(late, 400);
}

}  // namespace
}  // namespace bounds_tree
