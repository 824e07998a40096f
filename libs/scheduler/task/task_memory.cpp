#include "scheduler/task/task_memory.h"

#include <algorithm>
#include <new>

#ifdef SCHEDULER_TASK_MEMORY_POISONS
#include <sanitizer/asan_interface.h>
#define POISON_BLOCK(block, size) ASAN_POISON_MEMORY_REGION(block, size)
#define UNPOISON_BLOCK(block, size) ASAN_UNPOISON_MEMORY_REGION(block, size)
#else
#define POISON_BLOCK(block, size) ((void)(block), (void)(size))
#define UNPOISON_BLOCK(block, size) ((void)(block), (void)(size))
#endif

namespace scheduler::detail {

namespace {
std::size_t size_of(std::size_t index) { return task_block_size(index); }
std::size_t index_of(std::size_t size) { return task_block_index(size); }
void free_to_heap(void* block) { ::operator delete(block); }

// Gives the blocks a thread kept back to the heap when the thread ends; blocks freed on it
// after that go straight to the heap.
struct Releaser {
  ~Releaser() {
    task_block_cache.released = true;
    for (std::size_t index = 0; index < kTaskBlockSizes; ++index) {
      TaskBlockStack& stack = task_block_cache.stacks[index];
      for (std::uint32_t i = 0; i < stack.count; ++i) {
        UNPOISON_BLOCK(stack.blocks[i], size_of(index));
        free_to_heap(stack.blocks[i]);
      }
      delete[] stack.blocks;
      stack = TaskBlockStack{};
    }
    task_block_cache.room = 0;
  }
};

void release_when_thread_ends() {
  static thread_local Releaser releaser;
  (void)releaser;
}

// Makes room for one more kept block; false when the thread keeps all it may.
bool grow(TaskBlockStack& stack, std::size_t index) {
  const std::size_t size = size_of(index);
  const std::size_t spare = (kTaskBlockCacheBytes - task_block_cache.room) / size;
  if (spare == 0) return false;
  if (stack.capacity == 0) release_when_thread_ends();
  const std::size_t wanted = std::max<std::size_t>(64, stack.capacity);  // doubles the stack
  const auto added = static_cast<std::uint32_t>(std::min(wanted, spare));
  void** blocks = new void*[stack.capacity + added];
  std::copy(stack.blocks, stack.blocks + stack.count, blocks);
  delete[] stack.blocks;
  stack.blocks = blocks;
  stack.capacity += added;
  task_block_cache.room += added * size;
  return true;
}
}  // namespace

void* allocate_task_block_slow(std::size_t size) {
  const std::size_t index = index_of(size);
  if (index >= kTaskBlockSizes) return ::operator new(size);
  TaskBlockStack& stack = task_block_cache.stacks[index];
  if (stack.count != 0) {
    void* block = stack.blocks[--stack.count];
    UNPOISON_BLOCK(block, size_of(index));
    return block;
  }
  return ::operator new(size_of(index));
}

void free_task_block_slow(void* block, std::size_t size) {
  const std::size_t index = index_of(size);
  if (index >= kTaskBlockSizes) {
    ::operator delete(block);
    return;
  }
  TaskBlockStack& stack = task_block_cache.stacks[index];
  if (task_block_cache.released || (stack.count == stack.capacity && !grow(stack, index))) {
    free_to_heap(block);
    return;
  }
  POISON_BLOCK(block, size_of(index));
  stack.blocks[stack.count++] = block;
}

}  // namespace scheduler::detail
