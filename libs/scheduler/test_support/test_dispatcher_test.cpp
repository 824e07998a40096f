#include "scheduler/test_support/test_dispatcher.h"

#include <gtest/gtest.h>
#include <time.h>

#include <chrono>
#include <string>
#include <vector>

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

// The main-thread queue and the pool take turns, the main thread's first; a queue whose turn it
// is but that holds nothing gives its turn to the other. Work queued by work that runs joins in.
TEST(TestDispatcherOrder, MainThreadAndPoolWorkTakeTurns) {
  struct Case {
    const char* name;
    int main_runs;
    int pool_runs;
    // The main-thread run after which one more pool run is queued (0: none).
    int queues_pool_after;
    const char* order;
  };
  const Case cases[] = {
      {"main only", 3, 0, 0, "m1 m2 m3"},
      {"pool only", 0, 3, 0, "p1 p2 p3"},
      {"more main than pool", 3, 1, 0, "m1 p1 m2 m3"},
      {"more pool than main", 1, 3, 0, "m1 p1 p2 p3"},
      {"pool work queued by the first main run", 3, 0, 1, "m1 q m2 m3"},
      {"pool work queued amid a run of main work", 4, 0, 2, "m1 m2 q m3 m4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto dispatcher = std::make_shared<TestDispatcher>();
    std::vector<std::string> ran;
    for (int i = 1; i <= c.main_runs; ++i) {
      dispatcher->dispatch_on_main_thread(Runnable::from([&, i] {
                                            ran.push_back("m" + std::to_string(i));
                                            if (i == c.queues_pool_after) {
                                              dispatcher->dispatch(Runnable::from([&] { ran.push_back("q"); }),
                                                                   Priority::Medium);
                                            }
                                          }),
                                          Priority::Medium);
    }
    for (int i = 1; i <= c.pool_runs; ++i) {
      dispatcher->dispatch(Runnable::from([&, i] { ran.push_back("p" + std::to_string(i)); }), Priority::Medium);
    }
    dispatcher->run_until_parked();
    std::string order;
    for (const std::string& run : ran) order += (order.empty() ? "" : " ") + run;
    EXPECT_EQ(order, c.order);
    const int queued = c.queues_pool_after != 0 ? 1 : 0;
    EXPECT_EQ(dispatcher->runs(), static_cast<std::uint64_t>(c.main_runs + c.pool_runs + queued));
  }
}

}  // namespace
}  // namespace scheduler::test
