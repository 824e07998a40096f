#include "flexlayout/tree/tree.h"

#include <gtest/gtest.h>

namespace flexlayout {
namespace {

TEST(LayoutTree, KeepsChildrenAndParents) {
  LayoutTree tree;
  NodeId a = tree.new_leaf({});
  NodeId b = tree.new_measured_leaf({});
  NodeId root = tree.new_node({}, std::vector<NodeId>{a, b});
  ASSERT_EQ(tree.children(root).size(), 2u);
  EXPECT_EQ(tree.children(root)[0], a);
  EXPECT_EQ(tree.children(root)[1], b);
  EXPECT_EQ(tree.parent(a), root);
  EXPECT_FALSE(tree.parent(root).has_value());
  EXPECT_TRUE(tree.is_measured(b));
  EXPECT_FALSE(tree.is_measured(a));
}

}  // namespace
}  // namespace flexlayout
