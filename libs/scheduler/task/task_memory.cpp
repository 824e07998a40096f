#include "scheduler/task/task_memory.h"

#include <cstdint>
#include <new>
#include <utility>

#ifdef SCHEDULER_TASK_MEMORY_POISONS
#include <sanitizer/asan_interface.h>
#define POISON_BYTES(start, size) ASAN_POISON_MEMORY_REGION(start, size)
#define UNPOISON_BYTES(start, size) ASAN_UNPOISON_MEMORY_REGION(start, size)
#else
#define POISON_BYTES(start, size) ((void)(start), (void)(size))
#define UNPOISON_BYTES(start, size) ((void)(start), (void)(size))
#endif

namespace scheduler::detail {

namespace {
constexpr std::uint32_t kMaxSpares = kTaskSlabSpareBytes / kTaskSlabBytes;
// Slabs start on a cache line, so a block takes no more lines than its size needs. The line is
// found in a plain allocation a little larger than the slab: for an aligned one the heap splits
// off and later merges the pieces around each slab, which made it a large share of a spawn.
constexpr std::size_t kSlabAlign = 64;
constexpr std::size_t kSlabAllocation = kTaskSlabBytes + kSlabAlign - __STDCPP_DEFAULT_NEW_ALIGNMENT__;
#ifdef SCHEDULER_TASK_MEMORY_POISONS
// Under AddressSanitizer each block is preceded by its size, so that freeing it poisons all of it.
constexpr std::size_t kSizeHeader = kTaskBlockAlign;
#else
constexpr std::size_t kSizeHeader = 0;
#endif

unsigned char* bytes_of(TaskSlab* slab) { return reinterpret_cast<unsigned char*>(slab); }

void free_to_heap(TaskSlab* slab) {
  UNPOISON_BYTES(bytes_of(slab), kTaskSlabBytes);
  void* allocation = slab->allocation;
  slab->~TaskSlab();
  ::operator delete(allocation);
}

// An emptied slab becomes the newest spare of this thread; past the budget the oldest goes back to
// the heap. Ended threads keep none.
void recycle(TaskSlab* slab) {
  TaskSlabCursor& cursor = task_slab_cursor;
  if (cursor.released) {
    free_to_heap(slab);
    return;
  }
  if (cursor.spare_count == kMaxSpares) {
    TaskSlab* oldest = cursor.oldest_spare;
    cursor.oldest_spare = oldest->newer_spare;
    if (cursor.oldest_spare != nullptr) {
      cursor.oldest_spare->older_spare = nullptr;
    } else {
      cursor.spares = nullptr;
    }
    --cursor.spare_count;
    free_to_heap(oldest);
  }
  POISON_BYTES(bytes_of(slab) + kTaskSlabHeader, kTaskSlabBytes - kTaskSlabHeader);
  slab->older_spare = cursor.spares;
  slab->newer_spare = nullptr;
  if (cursor.spares != nullptr) {
    cursor.spares->newer_spare = slab;
  } else {
    cursor.oldest_spare = slab;
  }
  cursor.spares = slab;
  ++cursor.spare_count;
}

// Takes `count` from the slab's live blocks, recycling it when none is left.
void release(TaskSlab* slab, std::uint32_t count) {
  if (slab->live.fetch_sub(count, std::memory_order_acq_rel) == count) recycle(slab);
}

// Subtracts the frees counted on this thread from their slab.
void flush_frees(TaskSlabCursor& cursor) {
  if (cursor.freeing == nullptr) return;
  TaskSlab* slab = std::exchange(cursor.freeing, nullptr);
  release(slab, std::exchange(cursor.frees, 0));
}

// Gives up the cursor's slab: from now on only its live blocks hold it.
void retire_cursor_slab(TaskSlabCursor& cursor) {
  if (cursor.slab == nullptr) return;
  auto* slab = reinterpret_cast<TaskSlab*>(cursor.slab);
  POISON_BYTES(cursor.slab + cursor.used, kTaskSlabBytes - cursor.used);
  const std::uint32_t bias = TaskSlab::kOpen - cursor.blocks;
  cursor.slab = nullptr;
  cursor.used = kTaskSlabBytes;
  cursor.blocks = 0;
  release(slab, bias);
}

// Settles what the thread counted and gives its slabs back to the heap when it ends; slabs
// emptied on it after that go straight to the heap, and blocks it asks for then come from the
// heap.
struct Releaser {
  ~Releaser() {
    TaskSlabCursor& cursor = task_slab_cursor;
    cursor.released = true;
    flush_frees(cursor);
    retire_cursor_slab(cursor);
    while (TaskSlab* slab = cursor.spares) {
      cursor.spares = slab->older_spare;
      free_to_heap(slab);
    }
    cursor.spare_count = 0;
    cursor.oldest_spare = nullptr;
  }
};

void release_when_thread_ends() {
  static thread_local Releaser releaser;
  (void)releaser;
}

// Makes a spare or a new slab the cursor's.
void open_slab(TaskSlabCursor& cursor) {
  TaskSlab* slab = cursor.spares;
  if (slab != nullptr) {
    cursor.spares = slab->older_spare;
    if (cursor.spares != nullptr) {
      cursor.spares->newer_spare = nullptr;
    } else {
      cursor.oldest_spare = nullptr;
    }
    --cursor.spare_count;
  } else {
    release_when_thread_ends();
    void* allocation = ::operator new(kSlabAllocation);
    const auto address = reinterpret_cast<std::uintptr_t>(allocation);
    const std::uintptr_t aligned = (address + kSlabAlign - 1) & ~std::uintptr_t{kSlabAlign - 1};
    slab = new (reinterpret_cast<void*>(aligned)) TaskSlab;
    slab->allocation = allocation;
    POISON_BYTES(bytes_of(slab) + kTaskSlabHeader, kTaskSlabBytes - kTaskSlabHeader);
  }
  slab->live.store(TaskSlab::kOpen, std::memory_order_relaxed);
  slab->older_spare = nullptr;
  slab->newer_spare = nullptr;
  cursor.slab = bytes_of(slab);
  cursor.used = kTaskSlabHeader;
  cursor.blocks = 0;
}
}  // namespace

void* allocate_task_block_slow(std::size_t size, TaskBlockPlace& place) {
  TaskSlabCursor& cursor = task_slab_cursor;
  if (size > kTaskSlabBlockBytes || cursor.released) {
    place = kHeapTaskBlock;
    return ::operator new(size);
  }
  const std::size_t rounded = kSizeHeader + ((size + kTaskBlockAlign - 1) & ~(kTaskBlockAlign - 1));
  if (cursor.used + rounded > kTaskSlabBytes) {
    retire_cursor_slab(cursor);
    open_slab(cursor);
  }
  place = static_cast<TaskBlockPlace>(cursor.used + kSizeHeader);
  cursor.used += static_cast<std::uint32_t>(rounded);
  ++cursor.blocks;
  unsigned char* block = cursor.slab + place;
#ifdef SCHEDULER_TASK_MEMORY_POISONS
  UNPOISON_BYTES(block - kSizeHeader, size + kSizeHeader);
  *reinterpret_cast<std::size_t*>(block - kSizeHeader) = size;
  POISON_BYTES(block - kSizeHeader, kSizeHeader);
#endif
  return block;
}

void free_task_block_slow(void* block, TaskBlockPlace place) {
  if (place == kHeapTaskBlock) {
    ::operator delete(block);
    return;
  }
  TaskSlab* slab = task_slab_of(block, place);
#ifdef SCHEDULER_TASK_MEMORY_POISONS
  unsigned char* header = static_cast<unsigned char*>(block) - kSizeHeader;
  UNPOISON_BYTES(header, kSizeHeader);
  POISON_BYTES(header, kSizeHeader + *reinterpret_cast<std::size_t*>(header));
#endif
  TaskSlabCursor& cursor = task_slab_cursor;
  if (cursor.released) {
    release(slab, 1);
    return;
  }
  if (slab != cursor.freeing) {
    flush_frees(cursor);
    release_when_thread_ends();
    cursor.freeing = slab;
  }
  ++cursor.frees;
}

}  // namespace scheduler::detail
