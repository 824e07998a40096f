// BoundsTree: hands out the draw order of each rectangle painted in a frame.
//
// A rectangle's order is one more than the larger of the highest order among the stored
// rectangles it intersects and the order handed out last, so within a frame orders run 1, 2, 3,
// ... in insertion order, and every primitive is drawn over everything that it overlaps and was
// painted before it. Nodes live in one list reused across frames (cleared, not freed); nothing is
// ever rebalanced: a full parent takes a new leaf by turning its best-fitting leaf into a
// two-child node. Main thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "bounds-tree/node/node.h"

namespace bounds_tree {

class BoundsTree {
 public:
  // Stores `bounds` and returns its order, at least 1.
  std::uint32_t insert(const Bounds& bounds);
  // Forgets every rectangle; the next insertion returns 1.
  void clear();

  // The highest order among stored rectangles that intersect `bounds`, 0 when none does.
  std::uint32_t highest_intersecting_order(const Bounds& bounds);

  std::optional<NodeIndex> root() const { return root_; }
  const std::vector<Node>& nodes() const { return nodes_; }

 private:
  Node& node(NodeIndex index);
  Node& internal(NodeIndex index);
  NodeIndex push_pair(NodeIndex existing, NodeIndex leaf);

  std::optional<NodeIndex> root_;
  std::optional<NodeIndex> max_leaf_;
  std::vector<Node> nodes_;
  std::vector<NodeIndex> path_;
  std::vector<NodeIndex> search_;
  std::uint32_t last_order_ = 0;
};

}  // namespace bounds_tree
