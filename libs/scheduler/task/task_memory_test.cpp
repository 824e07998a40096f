#include "scheduler/task/task_memory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

namespace scheduler::detail {
namespace {

struct Block {
  void* at;
  TaskBlockPlace place;
  std::size_t size;
};

Block take(std::size_t size) {
  Block block{nullptr, 0, size};
  block.at = allocate_task_block(size, block.place);
  return block;
}
void give_back(const Block& block) { free_task_block(block.at, block.place); }

// Enough blocks of 160 bytes to fill several slabs.
constexpr std::size_t kManyBlocks = 4 * kTaskSlabBytes / 160;

TEST(TaskMemoryTest, BlocksAreAlignedAndDoNotOverlap) {
  const std::size_t sizes[] = {1, 24, 100, 160, 520, kTaskSlabBlockBytes, kTaskSlabBlockBytes + 1, 4096};
  std::vector<Block> blocks;
  for (int round = 0; round < 50; ++round) {
    for (std::size_t size : sizes) {
      blocks.push_back(take(size));
      EXPECT_EQ(reinterpret_cast<std::uintptr_t>(blocks.back().at) % alignof(std::max_align_t), 0u) << size;
      if (blocks.back().place != kHeapTaskBlock) {
        // A slab starts on a cache line and holds its blocks whole.
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(task_slab_of(blocks.back().at, blocks.back().place)) % 64, 0u);
        EXPECT_GE(blocks.back().place, kTaskSlabHeader) << size;
        EXPECT_LE(blocks.back().place + size, kTaskSlabBytes) << size;
      }
      std::memset(blocks.back().at, static_cast<int>(blocks.size() & 0xff), size);
    }
  }
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    const auto* bytes = static_cast<const unsigned char*>(blocks[i].at);
    const auto fill = static_cast<unsigned char>((i + 1) & 0xff);
    EXPECT_TRUE(std::all_of(bytes, bytes + blocks[i].size, [&](unsigned char b) { return b == fill; })) << i;
  }
  for (const Block& block : blocks) give_back(block);
}

TEST(TaskMemoryTest, LargeBlocksComeFromTheHeapAndSmallOnesFromSlabs) {
  const Block small = take(kTaskSlabBlockBytes);
  const Block large = take(kTaskSlabBlockBytes + 1);
  EXPECT_NE(small.place, kHeapTaskBlock);
  EXPECT_EQ(large.place, kHeapTaskBlock);
  give_back(small);
  give_back(large);
}

// Runs on a thread of its own, so that what other tests left on the test thread does not count.
TEST(TaskMemoryTest, AnEmptiedSlabIsReusedByTheThreadThatEmptiedIt) {
  std::thread([] {
    std::vector<Block> blocks;
    for (std::size_t i = 0; i < kManyBlocks; ++i) blocks.push_back(take(160));
    TaskSlab* first = task_slab_of(blocks.front().at, blocks.front().place);
    for (const Block& block : blocks) give_back(block);
    // The first slab was emptied (and its thread moved on) once a later slab's block was freed.
    EXPECT_GE(task_slab_cursor.spare_count, 1u);
    // The blocks that follow fill the current slab, then come from the spares.
    std::vector<Block> again;
    bool reused = false;
    for (std::size_t i = 0; i < kManyBlocks && !reused; ++i) {
      again.push_back(take(160));
      reused = task_slab_of(again.back().at, again.back().place) == first;
    }
    EXPECT_TRUE(reused);
    for (const Block& block : again) give_back(block);
  }).join();
}

TEST(TaskMemoryTest, AThreadKeepsNoMoreSparesThanItsBudget) {
  std::thread([] {
    std::vector<Block> blocks;
    const std::size_t count = 2 * kTaskSlabSpareBytes / 160;
    for (std::size_t i = 0; i < count; ++i) blocks.push_back(take(160));
    for (const Block& block : blocks) give_back(block);
    const std::size_t kept = task_slab_cursor.spare_count * kTaskSlabBytes;
    EXPECT_LE(kept, kTaskSlabSpareBytes);
    EXPECT_GT(kept, kTaskSlabSpareBytes / 2) << "it does keep slabs up to about its budget";
  }).join();
}

// The spares are the slabs emptied last, which the blocks cut next reuse while they are still in
// the cache, the latest first; those emptied first went back to the heap.
TEST(TaskMemoryTest, AThreadKeepsTheSlabsItEmptiedLast) {
  std::thread([] {
    std::vector<Block> blocks;
    const std::size_t count = 2 * kTaskSlabSpareBytes / 160;
    for (std::size_t i = 0; i < count; ++i) blocks.push_back(take(160));
    // The slabs in the order they were cut from, which is the order they empty in; the last is
    // still the thread's own to cut from.
    std::vector<TaskSlab*> slabs;
    for (const Block& block : blocks) {
      TaskSlab* slab = task_slab_of(block.at, block.place);
      if (slabs.empty() || slabs.back() != slab) slabs.push_back(slab);
    }
    for (const Block& block : blocks) give_back(block);
    const std::size_t kept = task_slab_cursor.spare_count;
    ASSERT_GT(kept, 0u);
    ASSERT_LT(kept + 1, slabs.size()) << "more slabs emptied than kept";

    std::vector<TaskSlab*> expected(slabs.rbegin() + 1, slabs.rbegin() + 1 + static_cast<std::ptrdiff_t>(kept));
    std::vector<TaskSlab*> reused;
    std::vector<Block> again;
    while (reused.size() < kept) {
      again.push_back(take(160));
      TaskSlab* slab = task_slab_of(again.back().at, again.back().place);
      if (slab != slabs.back() && (reused.empty() || reused.back() != slab)) reused.push_back(slab);
    }
    EXPECT_EQ(reused, expected);
    for (const Block& block : again) give_back(block);
  }).join();
}

// The leak checker of the sanitizer build sees any slab that does not go back, and AddressSanitizer
// any that goes back twice.
TEST(TaskMemoryTest, BlocksOutliveTheThreadThatCutThem) {
  std::vector<Block> blocks;
  std::thread([&] {
    for (std::size_t i = 0; i < kManyBlocks; ++i) blocks.push_back(take(160));
  }).join();
  for (const Block& block : blocks) {
    std::memset(block.at, 7, block.size);  // still its own: AddressSanitizer would see a freed one
    give_back(block);
  }
}

TEST(TaskMemoryTest, BlocksFreedOnManyThreadsAtOnceReturnEverySlabOnce) {
  std::vector<Block> blocks;
  for (std::size_t i = 0; i < 8 * kManyBlocks; ++i) blocks.push_back(take(96 + (i % 5) * 16));
  std::vector<std::thread> freeing;
  constexpr std::size_t kThreads = 4;
  for (std::size_t t = 0; t < kThreads; ++t) {
    // Interleaved, so that every slab has its blocks freed on every thread.
    freeing.emplace_back([&blocks, t] {
      for (std::size_t i = t; i < blocks.size(); i += kThreads) give_back(blocks[i]);
    });
  }
  for (std::thread& thread : freeing) thread.join();
}

#ifdef SCHEDULER_TASK_MEMORY_POISONS
TEST(TaskMemoryDeathTest, AFreedBlockIsPoisonedToItsEnd) {
  EXPECT_DEATH(
      {
        const Block block = take(100);
        give_back(block);
        (void)static_cast<volatile unsigned char*>(block.at)[96];
      },
      "use-after-poison");
}
#endif

}  // namespace
}  // namespace scheduler::detail
