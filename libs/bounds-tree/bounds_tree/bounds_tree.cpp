/*
 * Keeps inserted rectangles in a list and grows a tree of boxes from it only when a search or an
 * accessor asks. Attaching walks down to the best-fitting leaf, adds the new one beside it, then
 * climbs back widening boxes. Each internal node keeps its highest order in its last child, and
 * the search relies on this to meet high orders early and skip whole subtrees.
 */
#include "bounds-tree/bounds_tree/bounds_tree.h"

#include <algorithm>
#include <utility>

#include "vara/panic/panic.h"

namespace bounds_tree {

// The reference points into nodes_, so it must not be used after a push_back there, which can move
// the nodes.
Node& BoundsTree::node(NodeIndex index) const {
  if (index >= nodes_.size()) VARA_PANIC("bounds tree: node index {} beyond {} nodes", index, nodes_.size());
  return nodes_[index];
}

Node& BoundsTree::internal(NodeIndex index) const {
  Node& found = node(index);
  if (found.is_leaf) vara::panic("internal error: entered unreachable code: Should only traverse internal nodes");
  return found;
}

// built_ counts the entries of pending_ already attached, so the two are reset together.
void BoundsTree::clear() {
  pending_.clear();
  nodes_.clear();
  path_.clear();
  search_.clear();
  root_.reset();
  max_leaf_.reset();
  last_order_ = 0;
  built_ = 0;
}

void BoundsTree::build() const {
  // built_ survives the call, so a later one attaches only the newer insertions.
  for (; built_ < pending_.size(); ++built_) attach(pending_[built_].bounds, pending_[built_].order);
}

std::uint32_t BoundsTree::highest_intersecting_order(const Bounds& bounds) {
  build();
  if (!root_) return 0;
  // The leaf painted last answers the common case without a search: nothing is higher.
  if (max_leaf_ && bounds.intersects(node(*max_leaf_).bounds)) return node(*max_leaf_).order;
  std::uint32_t found = 0;
  search_.clear();
  search_.push_back(*root_);
  while (!search_.empty()) {
    NodeIndex index = search_.back();
    search_.pop_back();
    const Node& current = node(index);
    // max_order bounds the whole subtree; found may have risen since this node was pushed, hence
    // the second check.
    if (current.max_order <= found || !bounds.intersects(current.bounds)) continue;
    if (current.is_leaf) {
      found = std::max(found, current.order);
      continue;
    }
    // Pushed in child order, so the last child, which holds the highest order, is popped first.
    for (std::uint8_t i = 0; i < current.child_count; ++i) {
      NodeIndex child = current.children[i];
      if (node(child).max_order > found) search_.push_back(child);
    }
  }
  return found;
}

NodeIndex BoundsTree::push_pair(NodeIndex existing, NodeIndex leaf) const {
  const Node& a = node(existing);
  const Node& b = node(leaf);
  // Made as a local: adding to nodes_ may move it, after which a and b no longer refer to nodes.
  Node pair;
  pair.is_leaf = false;
  pair.bounds = a.bounds.union_with(b.bounds);
  pair.max_order = std::max(a.max_order, b.max_order);
  bool leaf_last = b.max_order > a.max_order;
  pair.children[0] = leaf_last ? existing : leaf;
  pair.children[1] = leaf_last ? leaf : existing;
  pair.child_count = 2;
  nodes_.push_back(pair);
  return static_cast<NodeIndex>(nodes_.size() - 1);
}

std::uint32_t BoundsTree::insert(const Bounds& bounds) {
  // One more than the highest intersecting order and than the last: the last is the highest.
  std::uint32_t order = ++last_order_;
  pending_.push_back({bounds, order});
  return order;
}

void BoundsTree::attach(const Bounds& bounds, std::uint32_t order) const {
  Node leaf_node;
  leaf_node.bounds = bounds;
  leaf_node.order = order;
  leaf_node.max_order = order;
  nodes_.push_back(leaf_node);
  auto leaf = static_cast<NodeIndex>(nodes_.size() - 1);

  if (!root_) {
    root_ = leaf;
  } else if (node(*root_).is_leaf) {
    root_ = push_pair(*root_, leaf);
  } else {
    path_.clear();
    NodeIndex index = *root_;
    NodeIndex sibling = 0;
    for (;;) {
      const Node& current = internal(index);
      path_.push_back(index);
      NodeIndex best = current.children[0];
      float best_cost = node(best).bounds.union_with(bounds).half_perimeter();
      for (std::uint8_t i = 1; i < current.child_count; ++i) {
        float cost = node(current.children[i]).bounds.union_with(bounds).half_perimeter();
        // The cost is the size of the joined box, not its growth; on a tie the earlier child
        // stays.
        if (total_less(cost, best_cost)) {
          best = current.children[i];
          best_cost = cost;
        }
      }
      if (node(best).is_leaf) {
        sibling = best;
        break;
      }
      index = best;
    }

    NodeIndex parent_index = path_.back();
    if (node(parent_index).child_count < kMaxChildren) {
      Node& parent = node(parent_index);
      parent.children[parent.child_count++] = leaf;
      // A leaf that is not the new highest trades places with the former last child, which returns
      // to the end.
      if (!(order > parent.max_order))
        std::swap(parent.children[parent.child_count - 1], parent.children[parent.child_count - 2]);
      parent.bounds = parent.bounds.union_with(bounds);
      parent.max_order = std::max(parent.max_order, order);
    } else {
      NodeIndex pair = push_pair(sibling, leaf);
      // Looked up only after push_pair, which may have moved the nodes.
      Node& parent = node(parent_index);
      auto* slot = std::find(parent.children.begin(), parent.children.begin() + parent.child_count, sibling);
      *slot = pair;
      // parent.max_order is still the old value here. With children 1 to 12 and leaf 13 paired
      // with 6, the pair goes last and 12 takes its place.
      if (node(pair).max_order > parent.max_order) std::swap(*slot, parent.children[parent.child_count - 1]);
    }

    for (std::size_t depth = path_.size(); depth-- > 0;) {
      Node& current = node(path_[depth]);
      current.bounds = current.bounds.union_with(bounds);
      if (current.max_order >= order) continue;
      current.max_order = order;
      // The lowest parent already has its children in order from the step above.
      if (depth + 1 == path_.size()) continue;
      // Keep the highest order in the last child: move the child the path went through there.
      auto* last = current.children.begin() + current.child_count - 1;
      auto* through = std::find(current.children.begin(), last + 1, path_[depth + 1]);
      if (through != last) std::swap(*through, *last);
    }
  }

  if (!max_leaf_ || node(*max_leaf_).order < order) max_leaf_ = leaf;
}

}  // namespace bounds_tree
