#include "scheduler/test_support/test_dispatcher.h"

#include <gtest/gtest.h>
#include <time.h>

#include <chrono>

namespace scheduler::test {
namespace {

using namespace std::chrono_literals;

std::chrono::nanoseconds thread_cpu() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

// Keeps the calling thread busy until it has used `cpu`; how much it used.
std::chrono::nanoseconds burn(std::chrono::nanoseconds cpu) {
  const std::chrono::nanoseconds start = thread_cpu();
  std::chrono::nanoseconds used{0};
  while (used < cpu) used = thread_cpu() - start;
  return used;
}

TEST(TestDispatcherPoolTime, CountsTheCpuTimeOfPoolWorkOnlyAndPoolWorkRunFromPoolWorkOnce) {
  auto dispatcher = std::make_shared<TestDispatcher>();
  TestExecutors executors(dispatcher);
  auto on_main = executors.foreground.spawn([]() -> Task<void> {
    burn(2ms);
    co_return;
  });
  dispatcher->run_until_parked();
  EXPECT_EQ(dispatcher->pool_cpu_time(), 0ns);

  std::chrono::nanoseconds outer{0};
  std::chrono::nanoseconds inner{0};
  auto on_pool = executors.background.spawn([&]() -> Task<void> {
    outer = burn(2ms);
    // Pool work that runs the dispatcher (as a blocking wait does) counts what it runs once.
    auto nested = executors.background.spawn([&]() -> Task<void> {
      inner = burn(2ms);
      co_return;
    });
    dispatcher->run_until_parked();
    co_return;
  });
  dispatcher->run_until_parked();
  EXPECT_GE(outer, 2ms);
  EXPECT_GE(inner, 2ms);
  EXPECT_GE(dispatcher->pool_cpu_time(), outer + inner);
  // The two runs' own time and the dispatcher's bookkeeping, not the nested run counted twice.
  EXPECT_LT(dispatcher->pool_cpu_time(), outer + 2 * inner);
}

}  // namespace
}  // namespace scheduler::test
