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
#include <cstring>
#include <new>
#include <span>
#include <type_traits>
#include <utility>

#include "sum_tree/sum_tree/array_vec.h"
#include "vara/panic/panic.h"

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
  // The trees holding this node (see NodeRef); a new node starts with its first holder.
  std::atomic<std::uint32_t> refs{1};
  // 0 for a leaf, 1 for a node over leaves, one more per level above. Last, so that a leaf's
  // count and slot take the bytes after it.
  std::uint8_t level = 0;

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

  std::span<const T> items() const;
  std::span<const S> item_summaries() const;
  const ArrayVec<SumTree<T>, kNodeCapacity>& child_trees() const;
  const ArrayVec<S, kNodeCapacity>& child_summaries() const;

  // The summary at `index` of this node's entries, whichever kind it is.
  const S& entry_summary(std::size_t index) const;

 protected:
  Node() = default;
  // A copy is a new node: its holders are counted afresh.
  Node(const Node& other) : summary(other.summary), level(other.level) {}
};

// Room for up to kNodeCapacity values whose number its owner keeps.
template <typename T>
class EntrySlots {
 public:
  T* data() { return std::launder(reinterpret_cast<T*>(storage_)); }
  const T* data() const { return std::launder(reinterpret_cast<const T*>(storage_)); }

 private:
  alignas(T) std::byte storage_[sizeof(T) * kNodeCapacity];
};

// A leaf: its items, each with its summary, and one count for both, kept beside the node's level
// so that a leaf is its summary, count and entries and no more.
template <Item T>
struct LeafNode final : Node<T> {
  using S = typename T::Summary;
  // `slot` of a leaf allocated on its own.
  static constexpr std::uint8_t kNoSlot = 0xff;

  // Default-initialised storage: the entries' bytes are not zeroed before use.
  LeafNode() {}
  // A copy is allocated on its own.
  LeafNode(const LeafNode& other) : Node<T>(other) {
    append(
        other.count, [&](std::size_t i) -> const T& { return other.items_.data()[i]; },
        [&](std::size_t i) -> const S& { return other.summaries_.data()[i]; });
  }
  LeafNode& operator=(const LeafNode&) = delete;
  // Nothing to do, and no byte touched, for entries without a destructor: dropping a tree then
  // reads only the nodes' reference counts.
  ~LeafNode() {
    if constexpr (!std::is_trivially_destructible_v<T> || !std::is_trivially_destructible_v<S>) clear();
  }

  std::span<T> items() { return {items_.data(), count}; }
  std::span<const T> items() const { return {items_.data(), count}; }
  std::span<S> item_summaries() { return {summaries_.data(), count}; }
  std::span<const S> item_summaries() const { return {summaries_.data(), count}; }
  std::size_t size() const { return count; }
  bool full() const { return count == kNodeCapacity; }

  // Appends `added` items, the i-th made from `item(i)` and its summary from `summary(i)`, and
  // stores the new count once: filling a leaf then does not write and reread its count per entry.
  // (The count is read once, before entries are written: a write through the entries' storage
  // could otherwise be taken to change it, and every address past it recomputed.)
  template <typename MakeItem, typename MakeSummary>
  void append(std::size_t added, MakeItem item, MakeSummary summary) {
    const std::size_t at = count;
    if (added > kNodeCapacity - at) VARA_PANIC("sum tree leaf: capacity {} exceeded", kNodeCapacity);
    T* items = items_.data() + at;
    S* summaries = summaries_.data() + at;
    for (std::size_t i = 0; i < added; ++i) ::new (static_cast<void*>(items + i)) T(item(i));
    for (std::size_t i = 0; i < added; ++i) ::new (static_cast<void*>(summaries + i)) S(summary(i));
    count = static_cast<std::uint8_t>(at + added);
  }
  // Appends copies of `added` items starting at `values`, one copy of their bytes when they are
  // trivially copyable, and their summaries made by `summary(i)`.
  template <typename MakeSummary>
  void append_copies(const T* values, std::size_t added, MakeSummary summary) {
    if constexpr (std::is_trivially_copyable_v<T>) {
      const std::size_t at = count;
      if (added > kNodeCapacity - at) VARA_PANIC("sum tree leaf: capacity {} exceeded", kNodeCapacity);
      if (added > 0) std::memcpy(static_cast<void*>(items_.data() + at), values, added * sizeof(T));
      S* summaries = summaries_.data() + at;
      for (std::size_t i = 0; i < added; ++i) ::new (static_cast<void*>(summaries + i)) S(summary(i));
      count = static_cast<std::uint8_t>(at + added);
    } else {
      append(
          added, [&](std::size_t i) -> const T& { return values[i]; }, summary);
    }
  }
  // For a bulk build that writes the summaries of a full leaf where this leaf's bytes are copied
  // to (see SumTree::from_iter): copies kNodeCapacity items into this empty leaf and counts them,
  // leaving their summaries unwritten here.
  void copy_full_items_only(
      const T* values) requires std::is_trivially_copyable_v<T> && std::is_trivially_copyable_v<S> {
    if (count != 0) VARA_PANIC("sum tree leaf: a full leaf's items copied into a leaf that has some");
    std::memcpy(static_cast<void*>(items_.data()), values, kNodeCapacity * sizeof(T));
    count = kNodeCapacity;
  }
  void push(T item, S summary) {
    if (full()) VARA_PANIC("sum tree leaf: capacity {} exceeded", kNodeCapacity);
    ::new (static_cast<void*>(items_.data() + count)) T(std::move(item));
    ::new (static_cast<void*>(summaries_.data() + count)) S(std::move(summary));
    ++count;
  }
  void clear() {
    if constexpr (!std::is_trivially_destructible_v<T> || !std::is_trivially_destructible_v<S>) {
      for (std::size_t i = count; i > 0; --i) {
        items_.data()[i - 1].~T();
        summaries_.data()[i - 1].~S();
      }
    }
    count = 0;
  }

  // Items, each with its summary.
  std::uint8_t count = 0;
  // Where a bulk build placed this leaf in its block (see LeafBlock::of), or kNoSlot when it was
  // allocated on its own.
  std::uint8_t slot = kNoSlot;

 private:
  EntrySlots<T> items_;
  EntrySlots<S> summaries_;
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
  return is_leaf() ? leaf().size() : internal().child_trees.size();
}
template <Item T>
std::span<const T> Node<T>::items() const {
  return leaf().items();
}
template <Item T>
std::span<const typename T::Summary> Node<T>::item_summaries() const {
  return leaf().item_summaries();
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
  return is_leaf() ? leaf().item_summaries()[index] : internal().child_summaries[index];
}

}  // namespace sum_tree
