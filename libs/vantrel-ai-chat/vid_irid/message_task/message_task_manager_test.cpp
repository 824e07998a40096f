#include "vantrel-ai-chat/vid_irid/message_task/message_task_manager.h"

#include <gtest/gtest.h>

namespace vantrel_ai_chat::vid_irid {
namespace {

scheduler::Task<void> pending() { co_return; }

TEST(MessageTaskManager, KeysReuseFreedSlotsWithANewVersion) {
  KeyAllocator keys;
  auto first = keys.reserve();
  auto second = keys.reserve();
  EXPECT_EQ(first, (GenerationKey{0, 1}));
  EXPECT_EQ(second, (GenerationKey{1, 1}));
  EXPECT_TRUE(keys.release(first));
  EXPECT_FALSE(keys.release(first));  // a released key never matches again
  auto reused = keys.reserve();
  EXPECT_EQ(reused, (GenerationKey{0, 3}));
  EXPECT_EQ(keys.occupied(), 2u);
}

TEST(MessageTaskManager, AStaleKeyNeverReplacesOrRemovesTheNewerTask) {
  MessageTaskManager manager;
  auto old_key = manager.reserve_key();
  manager.register_message(7, old_key);
  EXPECT_FALSE(manager.store_task(old_key, pending()));
  // Stopping message 7 frees the key; the slot then serves a newer generation.
  auto stopped = manager.take_for_stop(7);
  ASSERT_TRUE(stopped);
  stopped.reset();
  auto new_key = manager.reserve_key();
  EXPECT_EQ(new_key.index, old_key.index);
  manager.register_message(8, new_key);
  EXPECT_FALSE(manager.store_task(new_key, pending()));
  // A late store under the stale key is dropped at once and the newer task stays.
  auto refused = manager.store_task(old_key, pending());
  ASSERT_TRUE(refused);
  EXPECT_FALSE(manager.take_for_stop(7));  // 7 is no longer registered
  ASSERT_TRUE(manager.take_for_stop(8));
  EXPECT_FALSE(manager.take_for_stop(8));  // a second stop finds nothing
}

}  // namespace
}  // namespace vantrel_ai_chat::vid_irid
