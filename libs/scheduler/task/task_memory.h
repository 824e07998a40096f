// Memory for task records and their coroutine frames. Spawning and finishing tasks is the
// executors' hottest path, so blocks are cut from slabs of kTaskSlabBytes that the spawning
// thread fills front to back: taking a block is a bump of the thread's cursor, freeing one is a
// decrement of its slab's count of live blocks. Tasks spawned together then lie together in
// memory, in the order in which they run.
//
// A slab goes back once all its blocks are freed and its thread has moved on to another: the
// thread that frees its last block keeps it as a spare for its own spawns, which take the newest
// spare first, and everything goes when the thread ends. Up to kTaskSlabSpareBytes are kept; past
// that the spare emptied longest ago goes to the heap. What a thread keeps is then what it touched
// last, still in its cache, and after a large burst the slabs it took last from the heap, so that
// the heap's top is not handed back to the system for the next burst to fault in again. A block
// that lives long keeps its slab from going back. Blocks may be freed on any thread. Blocks over
// kTaskSlabBlockBytes come from the heap each time.
//
// Blocks are mostly freed in the order they were cut, so a thread counts the frees of one slab
// in a plain counter and subtracts them from the slab's shared count only when it frees a block
// of another slab (or ends): one atomic operation per run of frees instead of one per block.
//
// Under AddressSanitizer freed blocks and the unused rest of a slab are poisoned, so a record
// used after its task went is still caught.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define SCHEDULER_TASK_MEMORY_POISONS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SCHEDULER_TASK_MEMORY_POISONS 1
#endif
#endif

namespace scheduler::detail {

// Large enough that the heap is asked once per several hundred small tasks, small enough that a
// block that lives long pins little.
inline constexpr std::size_t kTaskSlabBytes = std::size_t{64} << 10;
inline constexpr std::size_t kTaskSlabBlockBytes = 1024;
inline constexpr std::size_t kTaskSlabSpareBytes = std::size_t{4} << 20;
inline constexpr std::size_t kTaskBlockAlign = 16;
// Taking a block asks for the slab's memory this far past it to be brought into the cache, so that
// a burst of spawns finds the lines of its next blocks there instead of waiting on memory for
// each. Near a slab's end the address lies past it: a prefetch is a hint that never faults.
inline constexpr std::size_t kTaskBlockPrefetchAhead = 1024;

// Where a block lies: its offset in its slab, or kHeapTaskBlock for a block of its own. Two
// bytes, so that a task record keeps it in little room.
using TaskBlockPlace = std::uint16_t;
inline constexpr TaskBlockPlace kHeapTaskBlock = 0;
static_assert(kTaskSlabBytes <= std::size_t{1} << 16, "a block's offset in its slab fits its place");

struct TaskSlab {
  // The blocks not yet freed, plus kOpen while its thread still cuts blocks from it; whoever
  // brings it to 0 recycles the slab.
  std::atomic<std::uint32_t> live;
  // Its neighbours in its thread's spares, from the newest to the oldest.
  TaskSlab* older_spare;
  TaskSlab* newer_spare;
  // What the heap handed out, which the slab starts at or just after.
  void* allocation;
  static constexpr std::uint32_t kOpen = 1u << 31;
};
// The blocks start a cache line in, away from the count other threads write.
inline constexpr std::size_t kTaskSlabHeader = 64;
static_assert(sizeof(TaskSlab) <= kTaskSlabHeader);

// Constant-initialised, so reaching it is a plain thread-local access.
struct TaskSlabCursor {
  unsigned char* slab = nullptr;        // the slab blocks are cut from
  std::uint32_t used = kTaskSlabBytes;  // bytes of it handed out (all of them while there is none)
  std::uint32_t blocks = 0;             // blocks cut from it
  TaskSlab* spares = nullptr;           // the newest, which the next slab opened is
  TaskSlab* oldest_spare = nullptr;     // the one that goes to the heap when a newer one is kept
  std::uint32_t spare_count = 0;
  // Frees of blocks of `freeing` counted here and not yet in its count of live blocks.
  TaskSlab* freeing = nullptr;
  std::uint32_t frees = 0;
  bool released = false;  // the thread has ended: slabs go straight back to the heap
};
inline thread_local TaskSlabCursor task_slab_cursor;

void* allocate_task_block_slow(std::size_t size, TaskBlockPlace& place);
void free_task_block_slow(void* block, TaskBlockPlace place);

inline TaskSlab* task_slab_of(void* block, TaskBlockPlace place) {
  return reinterpret_cast<TaskSlab*>(static_cast<unsigned char*>(block) - place);
}

// A block of at least `size` bytes, aligned for any object; `place` is what free_task_block needs.
inline void* allocate_task_block(std::size_t size, TaskBlockPlace& place) {
#ifndef SCHEDULER_TASK_MEMORY_POISONS
  TaskSlabCursor& cursor = task_slab_cursor;
  const std::size_t rounded = (size + kTaskBlockAlign - 1) & ~(kTaskBlockAlign - 1);
  if (size <= kTaskSlabBlockBytes && cursor.used + rounded <= kTaskSlabBytes) {
    place = static_cast<TaskBlockPlace>(cursor.used);
    cursor.used += static_cast<std::uint32_t>(rounded);
    ++cursor.blocks;
    __builtin_prefetch(cursor.slab + cursor.used + kTaskBlockPrefetchAhead, 1);
    return cursor.slab + place;
  }
#endif
  return allocate_task_block_slow(size, place);
}

// Frees a block from allocate_task_block, on any thread.
inline void free_task_block(void* block, TaskBlockPlace place) {
#ifndef SCHEDULER_TASK_MEMORY_POISONS
  TaskSlabCursor& cursor = task_slab_cursor;
  if (place != kHeapTaskBlock && task_slab_of(block, place) == cursor.freeing) {
    ++cursor.frees;
    // Blocks cut after this one are mostly freed next, their records read first.
    __builtin_prefetch(static_cast<unsigned char*>(block) + kTaskBlockPrefetchAhead);
    return;
  }
#endif
  free_task_block_slow(block, place);
}

}  // namespace scheduler::detail
