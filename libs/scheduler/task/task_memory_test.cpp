#include "scheduler/task/task_memory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

namespace scheduler::detail {
namespace {

TEST(TaskMemoryTest, SizesFillTheHeapsStepsAndHoldWhatIsAsked) {
  for (std::size_t size : {1u, 24u, 25u, 40u, 41u, 152u, 153u, 500u, 520u}) {
    const std::size_t index = task_block_index(size);
    ASSERT_LT(index, kTaskBlockSizes) << size;
    EXPECT_GE(task_block_size(index), size);
    EXPECT_EQ((task_block_size(index) + 8) % 16, 0u) << "an 8-byte header and 16-byte steps";
    if (index > 0) {
      EXPECT_LT(task_block_size(index - 1), size) << "the smallest size that holds it";
    }
  }
  EXPECT_GE(task_block_index(521), kTaskBlockSizes);
}

TEST(TaskMemoryTest, AFreedBlockIsHandedOutAgainForTheSameSize) {
  void* first = allocate_task_block(152);
  std::memset(first, 0xab, 152);
  free_task_block(first, 152);
  void* second = allocate_task_block(150);  // the same size of block
  EXPECT_EQ(second, first);
  void* other = allocate_task_block(200);
  EXPECT_NE(other, first);
  free_task_block(second, 150);
  free_task_block(other, 200);
}

TEST(TaskMemoryTest, BlocksAreAlignedForAnyObject) {
  std::vector<void*> blocks;
  for (std::size_t size : {24u, 100u, 152u, 520u, 4096u}) {
    blocks.push_back(allocate_task_block(size));
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(blocks.back()) % alignof(std::max_align_t), 0u) << size;
  }
  const std::size_t sizes[] = {24, 100, 152, 520, 4096};
  for (std::size_t i = 0; i < blocks.size(); ++i) free_task_block(blocks[i], sizes[i]);
}

TEST(TaskMemoryTest, AThreadKeepsNoMoreThanItsBudget) {
  std::thread([] {
    const std::size_t sizes[] = {152, 40};
    std::vector<void*> blocks;
    for (std::size_t size : sizes) {
      for (std::size_t i = 0; i < kTaskBlockCacheBytes / size + 100; ++i) blocks.push_back(allocate_task_block(size));
    }
    std::size_t at = 0;
    for (std::size_t size : sizes) {
      for (std::size_t i = 0; i < kTaskBlockCacheBytes / size + 100; ++i) free_task_block(blocks[at++], size);
    }
    std::size_t kept = 0;
    for (std::size_t index = 0; index < kTaskBlockSizes; ++index) {
      kept += task_block_cache.stacks[index].count * task_block_size(index);
    }
    EXPECT_LE(kept, kTaskBlockCacheBytes);
    EXPECT_LE(task_block_cache.room, kTaskBlockCacheBytes);
    EXPECT_GT(kept, kTaskBlockCacheBytes / 2) << "it does keep blocks up to about its budget";
  }).join();
}

// Blocks freed on a thread that then ends go back to the heap with it (the leak checker of the
// sanitizer build sees any that do not), and so do blocks freed while it ends.
TEST(TaskMemoryTest, BlocksFreedOnAnotherThreadLeaveWithIt) {
  std::vector<void*> blocks;
  for (int i = 0; i < 1000; ++i) blocks.push_back(allocate_task_block(64));
  std::thread([&] {
    for (void* block : blocks) free_task_block(block, 64);
    void* again = allocate_task_block(64);
    EXPECT_EQ(again, blocks.back()) << "the freeing thread keeps them";
    free_task_block(again, 64);
  }).join();
}

#ifdef SCHEDULER_TASK_MEMORY_POISONS
TEST(TaskMemoryDeathTest, AKeptBlockIsPoisoned) {
  EXPECT_DEATH(
      {
        auto* block = static_cast<volatile unsigned char*>(allocate_task_block(100));
        free_task_block(const_cast<unsigned char*>(block), 100);
        (void)block[8];
      },
      "use-after-poison");
}
#endif

}  // namespace
}  // namespace scheduler::detail
