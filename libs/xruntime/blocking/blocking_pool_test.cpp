/*
 * Drives the pool with calls that block on a latch, so that the test decides when threads are
 * busy, when they are free and when a call is abandoned. Results travel from a pool thread to a
 * coroutine on a one-worker runtime, and from there through a promise to the test thread.
 */
#include "xruntime/blocking/blocking_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <thread>

#include "vara/test_support/eventually.h"
#include "xruntime/runtime/runtime.h"

namespace xruntime {
namespace {

using namespace std::chrono_literals;
using vara::test::eventually;

// Calls wait here until the test lets them go.
struct Latch {
  std::mutex mutex;
  std::condition_variable opened;
  bool open = false;
  std::atomic<int> entered{0};
  void wait() {
    // Counted before blocking, so the test can tell how many calls occupy a thread.
    ++entered;
    std::unique_lock lock(mutex);
    opened.wait(lock, [&] { return open; });
  }
  void release() {
    {
      // Changing the flag under the mutex keeps a waiter from missing the notification between its
      // check and its sleep.
      std::lock_guard lock(mutex);
      open = true;
    }
    opened.notify_all();
  }
};

// Owning the call by value keeps it alive until the result is there; its destructor marks the call
// as cancelled.
scheduler::Task<void> await_into(BlockingCall<int> call, std::promise<int>* out) {
  int value = co_await call;
  out->set_value(value);
}

TEST(BlockingPool, EachCallBeyondTheIdleThreadsGetsAThreadUpToTheCapAndIdleThreadsEnd) {
  auto runtime = Runtime::create(Runtime::Options{1});
  ASSERT_TRUE(runtime);
  BlockingPool pool(BlockingPool::Options{2, 50ms});
  Latch latch;
  std::promise<int> results[3];
  for (int i = 0; i < 3; ++i) {
    auto call = pool.run([&latch, i](const Cancellation&) {
      latch.wait();
      return i * 10;
    });
    (void)(*runtime)->spawn(await_into(std::move(call), &results[i]));
  }
  // Two calls block their threads: the third waits for one of them, and the runtime's one
  // worker stays free.
  ASSERT_TRUE(eventually([&] { return latch.entered == 2; }));
  // The third job finds no idle thread, but 2 threads already equal the cap of 2, so it stays
  // queued.
  EXPECT_EQ(pool.thread_count(), 2u);
  latch.release();
  for (int i = 0; i < 3; ++i) EXPECT_EQ(results[i].get_future().get(), i * 10);
  // A thread that waits 50 ms without a job leaves its loop and lowers the count.
  EXPECT_TRUE(eventually([&] { return pool.thread_count() == 0; }));
}

TEST(BlockingPool, ACallNobodyWaitsForIsToldSoAndOneNotStartedNeverRuns) {
  BlockingPool pool(BlockingPool::Options{1, 10s});
  Latch latch;
  std::promise<bool> told;
  std::atomic<bool> second_ran{false};
  {
    auto first = pool.run([&](const Cancellation& cancellation) {
      latch.wait();
      told.set_value(cancellation.is_cancelled());
      return 1;
    });
    auto second = pool.run([&](const Cancellation&) {
      second_ran = true;
      return 2;
    });
    // The first call must have started before the awaitables go, or it too would be skipped and
    // the promise never set.
    ASSERT_TRUE(eventually([&] { return latch.entered == 1; }));
  }  // both awaitables dropped
  latch.release();
  EXPECT_TRUE(told.get_future().get());
  // The one thread would have taken the second call by now; it is idle instead.
  auto third = pool.run([](const Cancellation&) { return 3; });
  std::promise<int> result;
  auto runtime = Runtime::create(Runtime::Options{1});
  ASSERT_TRUE(runtime);
  (void)(*runtime)->spawn(await_into(std::move(third), &result));
  // Jobs are taken in order by the single thread, so this result proves that the second job was
  // already passed over.
  EXPECT_EQ(result.get_future().get(), 3);
  EXPECT_FALSE(second_ran);
}

}  // namespace
}  // namespace xruntime
