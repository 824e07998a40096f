// SpareBlocks: a few freed full blocks of one kind, kept by the thread that freed them for its
// next bulk build of a tree.
//
// The heap hands memory back to the system from its top. Dropping a big tree frees its blocks
// one after another; once the last of them near the top goes, the whole freed run merges into
// the top and is handed back, and the next build of the same size faults every page in again.
// Keeping the highest-addressed of the freed blocks (at most kMaxSpareBlocks of a kind, and
// about kSpareBytes) keeps the run below them, where the heap reuses it. A block may be freed on
// any thread and goes to that thread's spares; when a thread ends its spares go back. Under
// AddressSanitizer every block goes straight back to the heap, so that a node used after its
// block went is still caught.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>

#if defined(__SANITIZE_ADDRESS__)
#define SUM_TREE_NO_SPARE_BLOCKS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SUM_TREE_NO_SPARE_BLOCKS 1
#endif
#endif

namespace sum_tree {

inline constexpr std::size_t kMaxSpareBlocks = 8;
inline constexpr std::size_t kSpareBytes = std::size_t{256} << 10;

// Constant-initialised, so reaching it is a plain thread-local access, and still readable after
// its thread's releaser ran.
struct SpareBlockList {
  void* blocks[kMaxSpareBlocks] = {};
  std::size_t count = 0;
  bool released = false;  // the thread has ended: blocks go straight back to the heap
};

// `Block` is the memory of one kind of block: `Block::kFullBytes` is the size of a full block and
// `Block::free_memory(void*)` gives a block's memory back to the heap.
template <typename Block>
class SpareBlocks {
 public:
  static constexpr std::size_t kCapacity = std::clamp<std::size_t>(kSpareBytes / Block::kFullBytes, 1, kMaxSpareBlocks);

  // The memory of a kept full block, or null when none is kept.
  static void* take() {
    SpareBlockList& list = list_;
    return list.count == 0 ? nullptr : list.blocks[--list.count];
  }

  // Keeps the memory of a full block (its object destroyed), or gives back the lowest of it and
  // the kept ones.
  static void give(void* memory) {
#ifndef SUM_TREE_NO_SPARE_BLOCKS
    SpareBlockList& list = list_;
    if (!list.released) {
      release_when_thread_ends();
      if (list.count < kCapacity) {
        list.blocks[list.count++] = memory;
        return;
      }
      std::size_t lowest = 0;
      for (std::size_t i = 1; i < kCapacity; ++i) {
        if (std::less<void*>()(list.blocks[i], list.blocks[lowest])) lowest = i;
      }
      if (std::less<void*>()(list.blocks[lowest], memory)) std::swap(list.blocks[lowest], memory);
    }
#endif
    Block::free_memory(memory);
  }

 private:
  struct Releaser {
    ~Releaser() {
      list_.released = true;
      while (void* memory = take()) Block::free_memory(memory);
    }
  };
  static void release_when_thread_ends() {
    static thread_local Releaser releaser;
    (void)releaser;
  }

  static constinit inline thread_local SpareBlockList list_{};
};

}  // namespace sum_tree
