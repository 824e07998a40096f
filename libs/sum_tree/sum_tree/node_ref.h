// NodeRef: a counted reference to a sum tree node, and the blocks a bulk build allocates its
// leaves in.
//
// The count lives in the node, so a node is one allocation. A bulk build places up to
// kLeavesPerBlock leaves in one block: one allocation instead of one per leaf. Each leaf keeps its
// own count, and the block is freed when its last leaf goes, so a surviving leaf holds on to at
// most one block.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <new>
#include <utility>

#include "sum_tree/sum_tree/node.h"

namespace sum_tree {

inline constexpr std::size_t kLeavesPerBlock = 64;

template <Item T>
struct LeafBlock {
  // The leaves still alive in this block.
  std::atomic<std::uint32_t> live;

  static constexpr std::size_t kAlignment = std::max(alignof(LeafBlock), alignof(LeafNode<T>));
  static constexpr std::size_t kHeader =
      (sizeof(LeafBlock) + alignof(LeafNode<T>) - 1) / alignof(LeafNode<T>) * alignof(LeafNode<T>);

  // Room for `count` leaves, all of which the caller constructs (each with `block` set).
  static LeafBlock* allocate(std::uint32_t count) {
    void* memory = ::operator new (kHeader + count * sizeof(LeafNode<T>), std::align_val_t{kAlignment});
    return ::new (memory) LeafBlock{{count}};
  }
  void* slot(std::size_t index) { return reinterpret_cast<std::byte*>(this) + kHeader + index * sizeof(LeafNode<T>); }

  // Called for `count` leaves of the block that have gone.
  void release(std::uint32_t count) {
    // The last leaves free the block without a read-modify-write: no other leaf is left to count.
    if (live.load(std::memory_order_acquire) == count || live.fetch_sub(count, std::memory_order_acq_rel) == count) {
      this->~LeafBlock();
      ::operator delete (static_cast<void*>(this), std::align_val_t{kAlignment});
    }
  }
};

template <Item T>
class NodeRef {
 public:
  NodeRef() = default;
  // Takes over the reference a new node starts with.
  explicit NodeRef(Node<T>* node) : node_(node) {}
  NodeRef(const NodeRef& other) : node_(other.node_) {
    if (node_ != nullptr) node_->refs.fetch_add(1, std::memory_order_relaxed);
  }
  NodeRef(NodeRef&& other) noexcept : node_(std::exchange(other.node_, nullptr)) {}
  NodeRef& operator=(const NodeRef& other) {
    NodeRef copy(other);
    std::swap(node_, copy.node_);
    return *this;
  }
  NodeRef& operator=(NodeRef&& other) noexcept {
    NodeRef taken(std::move(other));
    std::swap(node_, taken.node_);
    return *this;
  }
  ~NodeRef() {
    if (node_ != nullptr) release(node_);
  }

  Node<T>* get() const { return node_; }
  Node<T>& operator*() const { return *node_; }
  Node<T>* operator->() const { return node_; }
  // Whether this is the node's only holder, who alone may change it.
  bool unique() const { return node_->refs.load(std::memory_order_acquire) == 1; }
  friend bool operator==(const NodeRef& a, const NodeRef& b) { return a.node_ == b.node_; }

 private:
  // Drops one reference; true when it was the last.
  static bool drop(Node<T>* node) {
    // The only holder needs no read-modify-write: nobody else can take a new reference.
    return node->refs.load(std::memory_order_acquire) == 1 || node->refs.fetch_sub(1, std::memory_order_acq_rel) == 1;
  }

  static void release(Node<T>* node) {
    if (!drop(node)) return;
    if (node->is_leaf()) {
      auto* leaf = static_cast<LeafNode<T>*>(node);
      if (LeafBlock<T>* block = leaf->block) {
        leaf->~LeafNode();
        block->release(1);
      } else {
        delete leaf;
      }
      return;
    }
    auto* internal = static_cast<InternalNode<T>*>(node);
    if (internal->level == 1) {
      release_leaves(*internal);
    } else if (internal->level == 2) {
      release_nodes_over_leaves(*internal);
    }
    delete internal;
  }

  // Asks for a node's count and its first child pointers ahead of use.
  static void prefetch_node(const Node<T>* node) {
    __builtin_prefetch(node);
    __builtin_prefetch(reinterpret_cast<const std::byte*>(node) + 64);
  }
  static void prefetch_children(const InternalNode<T>& internal) {
    for (const SumTree<T>& child : internal.child_trees) __builtin_prefetch(child.root_.node_);
  }

  // Frees the children of a node two levels above the leaves: while one child's leaves are freed,
  // the next child's leaves are already on their way into the cache.
  static void release_nodes_over_leaves(InternalNode<T>& internal) {
    auto& children = internal.child_trees;
    for (const SumTree<T>& child : children) prefetch_node(child.root_.node_);
    if (!children.empty()) prefetch_children(static_cast<const InternalNode<T>&>(*children[0].root_.node_));
    for (std::size_t i = 0; i < children.size(); ++i) {
      if (i + 1 < children.size()) {
        prefetch_children(static_cast<const InternalNode<T>&>(*children[i + 1].root_.node_));
      }
      if (Node<T>* child = std::exchange(children[i].root_.node_, nullptr)) release(child);
    }
  }

  // Frees the leaves of a node over leaves, counting each run of leaves from one block off that
  // block at once rather than one by one.
  static void release_leaves(InternalNode<T>& internal) {
    // The leaves' counts are read in one wave rather than one cache miss after another.
    prefetch_children(internal);
    LeafBlock<T>* run_block = nullptr;
    std::uint32_t run = 0;
    for (SumTree<T>& child : internal.child_trees) {
      Node<T>* node = std::exchange(child.root_.node_, nullptr);
      if (node == nullptr || !drop(node)) continue;
      auto* leaf = static_cast<LeafNode<T>*>(node);
      LeafBlock<T>* block = leaf->block;
      if (block == nullptr) {
        delete leaf;
        continue;
      }
      leaf->~LeafNode();
      if (block != run_block) {
        if (run_block != nullptr) run_block->release(run);
        run_block = block;
        run = 0;
      }
      ++run;
    }
    if (run_block != nullptr) run_block->release(run);
  }

  Node<T>* node_ = nullptr;
};

}  // namespace sum_tree
