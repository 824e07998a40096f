#include "vara/ring_queue/ring_queue.h"

#include <gtest/gtest.h>

#include <cstddef>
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
    // The items behind the front are in order, and there is none past the back.
    for (std::size_t ahead : {std::size_t{0}, std::size_t{1}, queue.size() - 1}) {
      const std::string* item = queue.behind_front(ahead);
      ASSERT_NE(item, nullptr);
      ASSERT_EQ(*item, std::to_string(popped + static_cast<int>(ahead)));
    }
    ASSERT_EQ(queue.behind_front(queue.size()), nullptr);
    for (int i = 0; i < 2; ++i) ASSERT_EQ(queue.pop_front(), std::to_string(popped++));
  }
  EXPECT_EQ(queue.size(), 100u);
  while (!queue.empty()) ASSERT_EQ(queue.pop_front(), std::to_string(popped++));
  EXPECT_EQ(popped, pushed);
}

}  // namespace
}  // namespace vara
