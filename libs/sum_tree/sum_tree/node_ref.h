// NodeRef: a counted reference to a sum tree node, and the blocks a bulk build allocates its
// nodes in.
//
// The count lives in the node, so a node is one allocation. A bulk build places up to
// kLeavesPerBlock leaves in one block, and its internal nodes up to kInternalsPerBlock to a block:
// one allocation instead of one per node. Each node keeps its own count, and a block is freed when
// its last node goes, so a surviving node holds on to at most one block. A few freed full blocks
// are kept for the next build (spare_blocks.h).
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <new>
#include <type_traits>
#include <utility>

#include "sum_tree/sum_tree/node.h"
#include "sum_tree/sum_tree/spare_blocks.h"

namespace sum_tree {

inline constexpr std::size_t kLeavesPerBlock = 64;
inline constexpr std::size_t kInternalsPerBlock = 64;

// The memory of a block of nodes of one kind: a `Block` header, then up to `kPerBlock` nodes of
// `NodeT`. A full block's memory may be a spare (spare_blocks.h).
template <typename Block, typename NodeT, std::size_t kPerBlock>
struct BlockMemory {
  static constexpr std::size_t kAlignment = std::max(alignof(Block), alignof(NodeT));
  static constexpr std::size_t kHeader = (sizeof(Block) + alignof(NodeT) - 1) / alignof(NodeT) * alignof(NodeT);
  static constexpr std::size_t kFullBytes = kHeader + kPerBlock * sizeof(NodeT);

  // Room for a block of `count` nodes.
  static void* allocate(std::uint32_t count) {
    void* memory = count == kPerBlock ? SpareBlocks<BlockMemory>::take() : nullptr;
    if (memory == nullptr) memory = ::operator new (kHeader + count * sizeof(NodeT), std::align_val_t{kAlignment});
    return memory;
  }
  static void free_memory(void* memory) { ::operator delete (memory, std::align_val_t{kAlignment}); }
  static std::byte* nodes(Block* block) { return reinterpret_cast<std::byte*>(block) + kHeader; }
  static const std::byte* nodes(const Block* block) { return reinterpret_cast<const std::byte*>(block) + kHeader; }

  // Ends `block`, made with `count` nodes, once its last node has gone.
  static void retire(Block* block, std::uint32_t count) {
    block->~Block();
    if (count == kPerBlock) {
      SpareBlocks<BlockMemory>::give(block);
    } else {
      free_memory(block);
    }
  }
};

template <Item T>
struct LeafBlock {
  // The leaves still alive in this block.
  std::atomic<std::uint32_t> live;
  // The leaves the block was made with.
  std::uint32_t count;
  // Set for good once any of its leaves gets a second holder. Until then each leaf in the block
  // has one holder, so the node over it frees it without reading it (see NodeRef::release_leaves).
  std::atomic<bool> shared{false};

  using Memory = BlockMemory<LeafBlock, LeafNode<T>, kLeavesPerBlock>;
  static_assert(kLeavesPerBlock <= LeafNode<T>::kNoSlot, "a leaf's slot in its block is kept in one byte");

  // Room for `count` leaves, all of which the caller constructs (each with its `slot` set).
  static LeafBlock* allocate(std::uint32_t count) { return ::new (Memory::allocate(count)) LeafBlock{{count}, count}; }
  void* slot(std::size_t index) { return Memory::nodes(this) + index * sizeof(LeafNode<T>); }
  // The block `leaf` was placed in, found from its slot, or null for a leaf allocated on its own.
  static LeafBlock* of(LeafNode<T>& leaf) {
    if (leaf.slot == LeafNode<T>::kNoSlot) return nullptr;
    std::byte* first = reinterpret_cast<std::byte*>(&leaf) - std::size_t{leaf.slot} * sizeof(LeafNode<T>);
    return std::launder(reinterpret_cast<LeafBlock*>(first - Memory::kHeader));
  }
  // Called for `count` leaves of the block that have gone.
  void release(std::uint32_t count) {
    // The last leaves free the block without a read-modify-write: no other leaf is left to count.
    if (live.load(std::memory_order_acquire) == count || live.fetch_sub(count, std::memory_order_acq_rel) == count) {
      Memory::retire(this, this->count);
    }
  }
};

template <Item T>
struct InternalBlock {
  // The nodes still alive in this block.
  std::atomic<std::uint32_t> live;
  // The nodes the block was made with.
  std::uint32_t count;

  using Memory = BlockMemory<InternalBlock, InternalNode<T>, kInternalsPerBlock>;

  // Room for `count` nodes, all of which the caller constructs (each with `block` set).
  static InternalBlock* allocate(std::uint32_t count) {
    return ::new (Memory::allocate(count)) InternalBlock{{count}, count};
  }
  void* slot(std::size_t index) { return Memory::nodes(this) + index * sizeof(InternalNode<T>); }

  // Called for each of its nodes that has gone.
  void release() {
    // The last node frees the block without a read-modify-write: no other node is left to count.
    if (live.load(std::memory_order_acquire) == 1 || live.fetch_sub(1, std::memory_order_acq_rel) == 1) {
      Memory::retire(this, count);
    }
  }
};

// The internal nodes of a bulk build, cut in order from blocks sized to what is left to make.
template <Item T>
class InternalNodeCutter {
 public:
  // For a build that makes exactly `count` internal nodes.
  explicit InternalNodeCutter(std::size_t count) : left_(count) {}
  InternalNodeCutter(const InternalNodeCutter&) = delete;
  InternalNodeCutter& operator=(const InternalNodeCutter&) = delete;

  InternalNode<T>* make(std::uint8_t height) {
    if (next_ == in_block_) {
      in_block_ = static_cast<std::uint32_t>(std::min(kInternalsPerBlock, left_));
      block_ = InternalBlock<T>::allocate(in_block_);
      next_ = 0;
    }
    --left_;
    auto* node = ::new (block_->slot(next_++)) InternalNode<T>(height);
    node->block = block_;
    return node;
  }

 private:
  std::size_t left_;
  InternalBlock<T>* block_ = nullptr;
  std::uint32_t in_block_ = 0;
  std::uint32_t next_ = 0;
};

template <Item T>
class NodeRef {
 public:
  NodeRef() = default;
  // Takes over the reference a new node starts with.
  explicit NodeRef(Node<T>* node) : node_(node) {}
  NodeRef(const NodeRef& other) : node_(other.node_) {
    if (node_ != nullptr && node_->refs.fetch_add(1, std::memory_order_relaxed) == 1) note_shared(node_);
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
  // Leaves whose destruction does nothing: freeing them is counting them off their block.
  static constexpr bool kTrivialLeaves =
      std::is_trivially_destructible_v<T> && std::is_trivially_destructible_v<typename T::Summary>;

  // A node just got its second holder. The flag is written before the holder that copied the
  // reference lets go of the node it copied it from, so whoever frees that node last sees it.
  static void note_shared(Node<T>* node) {
    if (!node->is_leaf()) return;
    LeafBlock<T>* block = LeafBlock<T>::of(static_cast<LeafNode<T>&>(*node));
    if (block != nullptr && !block->shared.load(std::memory_order_relaxed)) {
      block->shared.store(true, std::memory_order_release);
    }
  }

  // Drops one reference; true when it was the last.
  static bool drop(Node<T>* node) {
    // The only holder needs no read-modify-write: nobody else can take a new reference.
    return node->refs.load(std::memory_order_acquire) == 1 || node->refs.fetch_sub(1, std::memory_order_acq_rel) == 1;
  }

  // Leaves of one block freed and not yet counted off it. The block lives while the count is
  // outstanding, so a leaf's address can be tested against it.
  struct LeafRun {
    LeafBlock<T>* block = nullptr;
    std::uint32_t count = 0;
    // The leaves that may be counted off without a read: those of the block, when no leaf of it
    // was ever shared (each one in it held here is then held here alone), else none. Kept as the
    // block's first leaf and the bytes of its leaves, so that a leaf is told by one comparison.
    std::uintptr_t covered_start = 0;
    std::uintptr_t covered_bytes = 0;

    void start(LeafBlock<T>* next) {
      finish();
      block = next;
      covered_start = reinterpret_cast<std::uintptr_t>(next->slot(0));
      covered_bytes =
          kTrivialLeaves && !next->shared.load(std::memory_order_acquire) ? next->count * sizeof(LeafNode<T>) : 0;
    }
    // Read again once this thread holds the next node over leaves alone: a thread that shared one
    // of its leaves flagged the block before letting go of that node.
    void recheck() {
      if (covered_bytes != 0 && block->shared.load(std::memory_order_acquire)) covered_bytes = 0;
    }
    void finish() {
      if (block != nullptr) block->release(count);
      block = nullptr;
      count = 0;
      covered_bytes = 0;
    }
    // Whether `node` is a leaf of this run's block known to be held here alone, so that it can be
    // counted off without being read.
    bool covers(const Node<T>* node) const {
      return reinterpret_cast<std::uintptr_t>(node) - covered_start < covered_bytes;
    }
  };

  static void release(Node<T>* node) {
    if (!drop(node)) return;
    if (node->is_leaf()) {
      auto* leaf = static_cast<LeafNode<T>*>(node);
      if (LeafBlock<T>* block = LeafBlock<T>::of(*leaf)) {
        leaf->~LeafNode();
        block->release(1);
      } else {
        delete leaf;
      }
      return;
    }
    // One run of leaves is carried through the whole subtree: a block's leaves span several nodes.
    LeafRun run;
    free_internal(static_cast<InternalNode<T>*>(node), run);
    run.finish();
  }

  // Asks for a node's count and its first child pointers ahead of use.
  static void prefetch_node(const Node<T>* node) {
    __builtin_prefetch(node);
    __builtin_prefetch(reinterpret_cast<const std::byte*>(node) + 64);
  }

  // Asks for the leaves of a node over leaves in one wave rather than one miss after another,
  // unless they will be freed unread.
  static void prefetch_leaves(const InternalNode<T>& internal, const LeafRun& run) {
    const auto& children = internal.child_trees;
    if (children.empty() || (run.covers(children.front().root_.node_) && run.covers(children.back().root_.node_))) {
      return;
    }
    for (const SumTree<T>& child : children) __builtin_prefetch(child.root_.node_);
  }

  // Frees an internal node of which this was the last holder, and what of its subtree it alone
  // held.
  static void free_internal(InternalNode<T>* internal, LeafRun& run) {
    if (internal->level == 1) {
      release_leaves(*internal, run);
    } else {
      auto& children = internal->child_trees;
      for (const SumTree<T>& child : children) prefetch_node(child.root_.node_);
      for (std::size_t i = 0; i < children.size(); ++i) {
        // Leaves that will be read are on their way into the cache while this child's are freed.
        if (internal->level == 2 && i + 1 < children.size()) {
          prefetch_leaves(static_cast<const InternalNode<T>&>(*children[i + 1].root_), run);
        }
        Node<T>* node = children[i].root_.node_;
        if (node != nullptr && drop(node)) free_internal(static_cast<InternalNode<T>*>(node), run);
      }
    }
    // Each child's reference was let go of above: the node goes without touching them again.
    internal->child_trees.forget();
    if (InternalBlock<T>* block = internal->block) {
      internal->~InternalNode();
      block->release();
    } else {
      delete internal;
    }
  }

  // Lets go of the leaves of a node over leaves (the caller then forgets its references). A leaf
  // of a block whose leaves were never shared is freed unread; the others are read for their
  // count and block, and a run of leaves from one block is counted off that block at once rather
  // than one by one.
  static void release_leaves(const InternalNode<T>& internal, LeafRun& run) {
    auto& children = internal.child_trees;
    if (children.empty()) return;
    run.recheck();
    prefetch_leaves(internal, run);
    for (const SumTree<T>& child : children) {
      Node<T>* node = child.root_.node_;
      // (A null reference is never covered: no block starts at the top of the address space.)
      if (run.covers(node)) {
        ++run.count;
        continue;
      }
      if (node == nullptr) continue;
      if (!drop(node)) continue;
      auto* leaf = static_cast<LeafNode<T>*>(node);
      LeafBlock<T>* block = LeafBlock<T>::of(*leaf);
      if (block == nullptr) {
        delete leaf;
        continue;
      }
      leaf->~LeafNode();
      if (block != run.block) run.start(block);
      ++run.count;
    }
  }

  Node<T>* node_ = nullptr;
};

}  // namespace sum_tree
