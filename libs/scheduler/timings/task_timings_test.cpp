/*
 * Checks the timing rings through their public functions: a run's start and end share an entry, a
 * full ring drops its oldest entries, and a thread is listed only while it lives. Rings belong to
 * threads, so the tests either compare with an earlier snapshot or use a thread of their own.
 */
#include "scheduler/timings/task_timings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

namespace scheduler {
namespace {

using Clock = std::chrono::steady_clock;

TEST(TaskTimings, ARunIsOneEntryWhoseEndIsFilledIn) {
  auto before = current_thread_task_timings();
  {
    TimedRun run(vara::SourceLocation::current());
    auto during = current_thread_task_timings();
    ASSERT_EQ(during.timings.size(), before.timings.size() + 1);
    EXPECT_FALSE(during.timings.back().end);
  }
  auto after = current_thread_task_timings();
  ASSERT_EQ(after.timings.size(), before.timings.size() + 1);
  EXPECT_EQ(after.total_pushed, before.total_pushed + 1);
  ASSERT_TRUE(after.timings.back().end);
  EXPECT_GE(*after.timings.back().end, after.timings.back().start);
  EXPECT_EQ(after.thread_id, std::this_thread::get_id());
}

// A new thread starts with an empty ring, so the counts are exact.
TEST(TaskTimings, AFullRingOverwritesItsOldestEntries) {
  std::thread([] {
    set_task_timing_thread_name("filler");
    auto start = Clock::now();
    for (std::size_t i = 0; i < kTaskTimingCapacity + 3; ++i) {
      record_task_timing({vara::SourceLocation{"work.cpp", static_cast<std::uint32_t>(i), 0},
                          start + std::chrono::nanoseconds(i), std::nullopt});
    }
    auto mine = current_thread_task_timings();
    EXPECT_EQ(mine.thread_name, "filler");
    EXPECT_EQ(mine.total_pushed, kTaskTimingCapacity + 3);
    ASSERT_EQ(mine.timings.size(), kTaskTimingCapacity);
    EXPECT_EQ(mine.timings.front().location.line, 3u) << "oldest first, after the three overwritten";
    EXPECT_EQ(mine.timings.back().location.line, kTaskTimingCapacity + 2);
  }).join();
}

TEST(TaskTimings, EveryLiveThreadThatRecordedIsListed) {
  // The worker waits for `done` so that its ring is alive during the first listing. It writes
  // worker_id before it sets `recorded`, so the id can be read once that is seen.
  std::atomic<bool> recorded{false}, done{false};
  std::thread::id worker_id;
  std::thread worker([&] {
    worker_id = std::this_thread::get_id();
    { TimedRun run(vara::SourceLocation::current()); }
    recorded = true;
    while (!done) std::this_thread::yield();
  });
  while (!recorded) std::this_thread::yield();
  auto all = all_task_timings();
  done = true;
  worker.join();
  EXPECT_TRUE(
      std::any_of(all.begin(), all.end(), [&](const ThreadTaskTimings& t) { return t.thread_id == worker_id; }));
  // The join returns after the worker's thread-local ring is destroyed, and `all` holds only
  // copies, which do not keep it alive.
  auto after = all_task_timings();
  EXPECT_FALSE(std::any_of(after.begin(), after.end(), [&](const ThreadTaskTimings& t) {
    return t.thread_id == worker_id;
  })) << "an ended thread's ring is gone";
}

}  // namespace
}  // namespace scheduler
