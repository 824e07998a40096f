#include "vara/ring_queue/ring_queue.h"

#include <gtest/gtest.h>

#include <string>

namespace vara {
namespace {

TEST(RingQueue, KeepsFirstInFirstOutAcrossWrapsAndGrowth) {
  RingQueue<std::string> queue;
  int pushed = 0;
  int popped = 0;
  // Pushing three for every two popped wraps the buffer and grows it while items wait.
  for (int round = 0; round < 100; ++round) {
    for (int i = 0; i < 3; ++i) queue.push_back(std::to_string(pushed++));
    for (int i = 0; i < 2; ++i) ASSERT_EQ(queue.pop_front(), std::to_string(popped++));
  }
  EXPECT_EQ(queue.size(), 100u);
  while (!queue.empty()) ASSERT_EQ(queue.pop_front(), std::to_string(popped++));
  EXPECT_EQ(popped, pushed);
}

}  // namespace
}  // namespace vara
