#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "scheduler/task/runnable.h"
#include "vara/ring_queue/ring_queue.h"

namespace scheduler {
namespace {

// The main-thread queue keeps its runnables in rings.
using RunnableRing = vara::RingQueue<Runnable>;

Runnable numbered(std::vector<int>& log, int i) {
  return Runnable::from([&log, i] { log.push_back(i); });
}

void run_all(RunnableRing& fifo) {
  while (!fifo.empty()) fifo.pop_front().run();
}

// Pushes and pops that wrap around the ring, and growth while it is wrapped, keep the order.
TEST(RunnableRingTest, WrappingAndGrowingKeepFirstInFirstOut) {
  RunnableRing fifo;
  std::vector<int> log;
  int next = 0;
  for (int round = 0; round < 200; ++round) {
    for (int i = 0; i < 7; ++i) fifo.push_back(numbered(log, next++));
    for (int i = 0; i < 5; ++i) fifo.pop_front().run();
  }
  EXPECT_EQ(fifo.size(), 400u);
  run_all(fifo);
  ASSERT_EQ(log.size(), 1400u);
  for (int i = 0; i < 1400; ++i) ASSERT_EQ(log[i], i);
}

TEST(RunnableRingTest, AppendGoesBehindAndPrependAhead) {
  struct Case {
    bool prepend;
    int mine;
    int theirs;
  };
  for (Case c : {Case{false, 0, 3}, Case{false, 20, 30}, Case{true, 0, 3}, Case{true, 20, 30}, Case{true, 5, 0}}) {
    RunnableRing fifo;
    RunnableRing other;
    std::vector<int> log;
    for (int i = 0; i < c.mine; ++i) fifo.push_back(numbered(log, 1000 + i));
    for (int i = 0; i < c.theirs; ++i) other.push_back(numbered(log, 2000 + i));
    std::vector<int> expected;
    for (int i = 0; i < c.mine; ++i) expected.push_back(1000 + i);
    for (int i = 0; i < c.theirs; ++i) expected.insert(c.prepend ? expected.begin() + i : expected.end(), 2000 + i);
    if (c.prepend) {
      fifo.prepend(other);
    } else {
      fifo.append(other);
    }
    EXPECT_TRUE(other.empty());
    run_all(fifo);
    EXPECT_EQ(log, expected) << "prepend " << c.prepend << ", " << c.mine << " + " << c.theirs;
  }
}

// Dropping goes front first, and a runnable that pushes again while dropped is dropped too.
TEST(RunnableRingTest, DestructionDropsFrontFirstIncludingWhatDropsPushBack) {
  std::vector<int> dropped;
  struct OnDrop {
    std::vector<int>* log;
    int i;
    RunnableRing* push_into;
    OnDrop(std::vector<int>* l, int n, RunnableRing* p) : log(l), i(n), push_into(p) {}
    OnDrop(OnDrop&& other) noexcept : log(std::exchange(other.log, nullptr)), i(other.i), push_into(other.push_into) {}
    ~OnDrop() {
      if (log == nullptr) return;
      log->push_back(i);
      if (push_into) push_into->push_back(Runnable::from([guard = OnDrop(log, i + 10, nullptr)] {}));
    }
  };
  {
    RunnableRing fifo;
    for (int i = 0; i < 3; ++i) fifo.push_back(Runnable::from([guard = OnDrop(&dropped, i, &fifo)] {}));
  }
  EXPECT_EQ(dropped, (std::vector<int>{0, 1, 2, 10, 11, 12}));
}

// An empty ring keeps a small allocation for the next burst and gives a large one back.
TEST(RunnableRingTest, ShrinkFreesOnlyALargeEmptyRing) {
  for (int count : {100, 5000}) {
    RunnableRing fifo;
    std::vector<int> log;
    for (int i = 0; i < count; ++i) fifo.push_back(numbered(log, i));
    fifo.shrink();  // not empty: kept
    EXPECT_EQ(fifo.size(), static_cast<std::size_t>(count));
    run_all(fifo);
    fifo.shrink();
    EXPECT_EQ(fifo.has_room(), count < 4096) << count;
    fifo.push_back(numbered(log, count));
    run_all(fifo);
    EXPECT_EQ(log.size(), static_cast<std::size_t>(count) + 1);
  }
}

}  // namespace
}  // namespace scheduler
