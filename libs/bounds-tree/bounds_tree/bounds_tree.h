// BoundsTree: hands out the draw order of each rectangle painted in a frame.
//
// A rectangle's order is one more than the larger of the highest order among the stored
// rectangles it intersects and the order handed out last, so within a frame orders run 1, 2, 3,
// ... in insertion order, and every primitive is drawn over everything that it overlaps and was
// painted before it. Nodes live in one list reused across frames (cleared, not freed); nothing is
// ever rebalanced: a full parent takes a new leaf by turning its best-fitting leaf into a
// two-child node. Main thread only.
//
// No stored rectangle can hold an order above the last one handed out, so an insertion's order
// never depends on the search: insertions are only recorded, and the tree is built from them,
// in insertion order and exactly as inserting them one by one would build it, when it is first
// looked at (a search, `root`, `nodes`). A frame that only asks for orders builds nothing.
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

  std::optional<NodeIndex> root() const {
    build();
    return root_;
  }
  const std::vector<Node>& nodes() const {
    build();
    return nodes_;
  }

 private:
  struct Inserted {
    Bounds bounds;
    std::uint32_t order;
  };

  // Attaches the insertions not yet in the tree.
  void build() const;
  void attach(const Bounds& bounds, std::uint32_t order) const;
  Node& node(NodeIndex index) const;
  Node& internal(NodeIndex index) const;
  NodeIndex push_pair(NodeIndex existing, NodeIndex leaf) const;

  std::vector<Inserted> pending_;
  std::uint32_t last_order_ = 0;
  // The tree over the insertions before `pending_`, built on demand.
  mutable std::optional<NodeIndex> root_;
  mutable std::optional<NodeIndex> max_leaf_;
  mutable std::vector<Node> nodes_;
  mutable std::vector<NodeIndex> path_;
  std::vector<NodeIndex> search_;
  mutable std::size_t built_ = 0;
};

}  // namespace bounds_tree
