// The nodes of a sum tree and the contracts of its item, summary and dimension types.
//
// A node is a leaf (up to 12 items with their summaries) or an internal node (up to 12 child
// trees with their summaries); both cache the summary of their whole subtree. Nodes are shared
// between trees through atomic reference counts and are changed only by a holder of the only
// reference (see SumTree). Asking a node for the entries of the other kind stops the program.
#pragma once

#include <atomic>
#include <concepts>
#include <cstddef>
#include <cstdint>

#include "sum_tree/sum_tree/array_vec.h"

namespace sum_tree {

inline constexpr std::size_t kTreeBase = 6;
// Entries per node: twice the tree base.
inline constexpr std::size_t kNodeCapacity = 2 * kTreeBase;
// Entries of a cursor or iterator stack: trees up to 15 levels above their leaves.
inline constexpr std::size_t kMaxDepth = 16;

// A summary has a zero (its default value) and folds the summary of a following run of items
// into itself; the fold is associative, not necessarily commutative.
template <typename S>
concept Summary = std::default_initializable<S> && std::copyable<S> && requires(S& s, const S& other) {
  s.add_summary(other);
};

template <typename T>
concept Item = std::copyable<T> && requires(const T& item) {
  typename T::Summary;
  requires Summary<typename T::Summary>;
  { item.summary() } -> std::convertible_to<typename T::Summary>;
};

// A measure accumulated from summaries: its zero is its default value.
template <typename D, typename S>
concept Dimension = std::default_initializable<D> && std::copyable<D> && requires(D& d, const S& summary) {
  d.add_summary(summary);
};

template <Item T>
class SumTree;

// Fatal reports, kept out of line.
[[noreturn]] void panic_internal_has_no_items();
[[noreturn]] void panic_leaf_has_no_child_trees();
[[noreturn]] void panic_internal_without_children();

template <Item T>
struct LeafNode;
template <Item T>
struct InternalNode;
template <Item T>
struct LeafBlock;
template <Item T>
struct InternalBlock;

// What both kinds of node have. A leaf and an internal node are allocated as what they are, so a
// leaf carries no room for children (the trees' nodes are mostly leaves).
template <Item T>
struct Node {
  using S = typename T::Summary;
  using Leaf = LeafNode<T>;
  using Internal = InternalNode<T>;

  S summary{};
  // 0 for a leaf, 1 for a node over leaves, one more per level above.
  std::uint8_t level = 0;
  // The trees holding this node (see NodeRef); a new node starts with its first holder.
  std::atomic<std::uint32_t> refs{1};

  bool is_leaf() const { return level == 0; }
  std::uint8_t height() const { return level; }
  // Items of a leaf, children of an internal node.
  std::size_t len() const;
  bool is_underflowing() const { return len() < kTreeBase; }

  Leaf& leaf() {
    if (!is_leaf()) panic_internal_has_no_items();
    return static_cast<Leaf&>(*this);
  }
  const Leaf& leaf() const {
    if (!is_leaf()) panic_internal_has_no_items();
    return static_cast<const Leaf&>(*this);
  }
  Internal& internal() {
    if (is_leaf()) panic_leaf_has_no_child_trees();
    return static_cast<Internal&>(*this);
  }
  const Internal& internal() const {
    if (is_leaf()) panic_leaf_has_no_child_trees();
    return static_cast<const Internal&>(*this);
  }

  const ArrayVec<T, kNodeCapacity>& items() const;
  const ArrayVec<S, kNodeCapacity>& item_summaries() const;
  const ArrayVec<SumTree<T>, kNodeCapacity>& child_trees() const;
  const ArrayVec<S, kNodeCapacity>& child_summaries() const;

  // The summary at `index` of this node's entries, whichever kind it is.
  const S& entry_summary(std::size_t index) const;

 protected:
  Node() = default;
  // A copy is a new node: its holders are counted afresh.
  Node(const Node& other) : summary(other.summary), level(other.level) {}
};

template <Item T>
struct LeafNode final : Node<T> {
  using S = typename T::Summary;
  // Default-initialised storage: the arrays' bytes are not zeroed before use.
  LeafNode() {}
  // A copy is allocated on its own.
  LeafNode(const LeafNode& other) : Node<T>(other), items(other.items), item_summaries(other.item_summaries) {}
  // The block a bulk build placed this leaf in, or null when it was allocated on its own.
  LeafBlock<T>* block = nullptr;
  ArrayVec<T, kNodeCapacity> items;
  ArrayVec<S, kNodeCapacity> item_summaries;
};

template <Item T>
struct InternalNode final : Node<T> {
  using S = typename T::Summary;
  explicit InternalNode(std::uint8_t height) { this->level = height; }
  // A copy is allocated on its own.
  InternalNode(const InternalNode& other)
      : Node<T>(other), child_trees(other.child_trees), child_summaries(other.child_summaries) {}
  // The block a bulk build placed this node in, or null when it was allocated on its own.
  InternalBlock<T>* block = nullptr;
  // The children first, next to the count: dropping a tree reads these and not the summaries.
  ArrayVec<SumTree<T>, kNodeCapacity> child_trees;
  ArrayVec<S, kNodeCapacity> child_summaries;
};

template <Item T>
std::size_t Node<T>::len() const {
  return is_leaf() ? leaf().items.size() : internal().child_trees.size();
}
template <Item T>
const ArrayVec<T, kNodeCapacity>& Node<T>::items() const {
  return leaf().items;
}
template <Item T>
const ArrayVec<typename T::Summary, kNodeCapacity>& Node<T>::item_summaries() const {
  return leaf().item_summaries;
}
template <Item T>
const ArrayVec<SumTree<T>, kNodeCapacity>& Node<T>::child_trees() const {
  return internal().child_trees;
}
template <Item T>
const ArrayVec<typename T::Summary, kNodeCapacity>& Node<T>::child_summaries() const {
  return internal().child_summaries;
}
template <Item T>
const typename T::Summary& Node<T>::entry_summary(std::size_t index) const {
  return is_leaf() ? leaf().item_summaries[index] : internal().child_summaries[index];
}

}  // namespace sum_tree
