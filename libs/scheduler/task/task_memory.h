// Memory for task records and their coroutine frames. Spawning and finishing tasks is the
// executors' hottest path, so each thread keeps the blocks it frees and hands them to its next
// spawns: taking or returning a block is a pointer pop or push, with no trip through the heap.
//
// Blocks come in sizes up to about 512 bytes; larger ones come from the heap each time. A
// thread keeps at most kTaskBlockCacheBytes of free blocks in all, so that what it keeps stays
// small beside what the heap could give others; it returns the rest to the heap, and everything
// it kept when it ends. A block may be freed on any thread (it joins
// that thread's blocks). Under AddressSanitizer kept blocks are poisoned, so a record used
// after its task went is still caught.
#pragma once

#include <cstddef>
#include <cstdint>

#if defined(__SANITIZE_ADDRESS__)
#define SCHEDULER_TASK_MEMORY_POISONS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SCHEDULER_TASK_MEMORY_POISONS 1
#endif
#endif

namespace scheduler::detail {

// Sizes go up in steps of 16 bytes to 512; each is 8 bytes short of a step, which is what the
// heap's 8-byte header and 16-byte steps fill exactly.
inline constexpr std::size_t kTaskBlockStep = 16;
inline constexpr std::size_t kTaskBlockSizes = 32;
inline constexpr std::size_t kTaskBlockCacheBytes = std::size_t{4} << 20;

// The size kept blocks of `index` have, and the index of the size that holds `size` bytes.
constexpr std::size_t task_block_size(std::size_t index) { return (index + 1) * kTaskBlockStep + 8; }
constexpr std::size_t task_block_index(std::size_t size) { return size <= 24 ? 0 : (size - 9) / kTaskBlockStep; }

struct TaskBlockStack {
  void** blocks = nullptr;
  std::uint32_t count = 0;
  std::uint32_t capacity = 0;  // 0 until the first block is kept, and again once the thread ends
};

// Constant-initialised, so reaching it is a plain thread-local access.
struct TaskBlockCache {
  TaskBlockStack stacks[kTaskBlockSizes];
  // What the stacks could hold, in bytes: never more than kTaskBlockCacheBytes.
  std::size_t room = 0;
  bool released = false;  // the thread has ended: blocks go straight back to the heap
};
inline thread_local TaskBlockCache task_block_cache;

void* allocate_task_block_slow(std::size_t size);
void free_task_block_slow(void* block, std::size_t size);

// A block of at least `size` bytes, aligned for any object.
inline void* allocate_task_block(std::size_t size) {
#ifndef SCHEDULER_TASK_MEMORY_POISONS
  if (const std::size_t index = task_block_index(size); index < kTaskBlockSizes) {
    TaskBlockStack& stack = task_block_cache.stacks[index];
    if (stack.count != 0) return stack.blocks[--stack.count];
  }
#endif
  return allocate_task_block_slow(size);
}

// Frees a block from allocate_task_block(size).
inline void free_task_block(void* block, std::size_t size) {
#ifndef SCHEDULER_TASK_MEMORY_POISONS
  if (const std::size_t index = task_block_index(size); index < kTaskBlockSizes) {
    TaskBlockStack& stack = task_block_cache.stacks[index];
    if (stack.count < stack.capacity) {
      stack.blocks[stack.count++] = block;
      return;
    }
  }
#endif
  free_task_block_slow(block, size);
}

}  // namespace scheduler::detail
