#include "dore-linux/dispatcher/linux_dispatcher.h"

#include <gtest/gtest.h>
#include <sys/epoll.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <future>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "scheduler/executor/background_executor.h"
#include "scheduler/executor/foreground_executor.h"
#include "scheduler/timer/signal.h"

namespace dore_linux {
namespace {

using namespace std::chrono_literals;
using scheduler::Priority;
using scheduler::Runnable;
using scheduler::Task;

class LinuxDispatcherTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto created = EventLoop::create();
    ASSERT_TRUE(created) << created.error().chain();
    loop = std::move(*created);
    auto parts = LinuxDispatcher::create(*loop, 2);
    dispatcher = std::move(parts.dispatcher);
    runner = std::move(parts.runner);
  }
  void TearDown() override {
    if (dispatcher) dispatcher->shutdown();
  }

  // Runs the loop until `done` holds.
  template <typename Done>
  void run_loop_until(Done done) {
    while (!done()) ASSERT_TRUE(loop->run_once(std::nullopt));
  }

  std::unique_ptr<EventLoop> loop;
  std::unique_ptr<LinuxDispatcher> dispatcher;
  std::shared_ptr<MainThreadRunner> runner;
};

TEST_F(LinuxDispatcherTest, ThousandMainThreadTasksFromAnotherThreadPostOneWakeUp) {
  int ran = 0;
  std::thread([&] {
    for (int i = 0; i < 1000; ++i)
      dispatcher->dispatch_on_main_thread(Runnable::from([&] { ++ran; }), Priority::Medium);
  }).join();
  EXPECT_EQ(dispatcher->wake_posts(), 1u);
  // However many turns the tasks take on a slow machine, each turn posts at most the one that
  // continues it; a drain that finds the queue empty clears the flag.
  run_loop_until([&] { return ran == 1000; });
  runner->drain();
  // The next send after the queue ran dry posts exactly once more.
  const std::uint64_t before = dispatcher->wake_posts();
  dispatcher->dispatch_on_main_thread(Runnable::from([&] { ++ran; }), Priority::Medium);
  dispatcher->dispatch_on_main_thread(Runnable::from([&] { ++ran; }), Priority::Medium);
  EXPECT_EQ(dispatcher->wake_posts(), before + 1);
  run_loop_until([&] { return ran == 1002; });
}

TEST_F(LinuxDispatcherTest, MainThreadWorkSentFromTheMainThreadAndElsewhereRunsInOrderWithOneWakeUp) {
  std::vector<std::string> ran;
  auto work = [&ran](std::string name) { return Runnable::from([&ran, name] { ran.push_back(name); }); };
  dispatcher->dispatch_on_main_thread(work("main 1"), Priority::Medium);
  std::thread([&] { dispatcher->dispatch_on_main_thread(work("other"), Priority::Medium); }).join();
  dispatcher->dispatch_on_main_thread(work("main 2"), Priority::Medium);
  EXPECT_EQ(dispatcher->wake_posts(), 1u);
  run_loop_until([&] { return ran.size() == 3; });
  EXPECT_EQ(ran, (std::vector<std::string>{"main 1", "other", "main 2"}));
  // The drain found the queue dry and cleared the flag: the main thread's next send wakes the
  // loop again, and work it sends while running is run in the same turn.
  dispatcher->dispatch_on_main_thread(Runnable::from([&] {
                                        ran.push_back("outer");
                                        dispatcher->dispatch_on_main_thread(work("inner"), Priority::Medium);
                                      }),
                                      Priority::Medium);
  EXPECT_EQ(dispatcher->wake_posts(), 2u);
  runner->drain();
  EXPECT_EQ(ran, (std::vector<std::string>{"main 1", "other", "main 2", "outer", "inner"}));
}

TEST_F(LinuxDispatcherTest, MainThreadTasksWakeTheLoopOnlyWhenNoDrainIsPending) {
  auto scheduler = std::make_shared<scheduler::PlatformScheduler>(*dispatcher);
  scheduler::ForegroundExecutor foreground(scheduler);
  std::vector<std::string> ran;
  std::vector<Task<void>> inner;
  auto step = [&ran](std::string name) -> Task<void> {
    ran.push_back(std::move(name));
    co_return;
  };
  // Spawned outside a drain: the loop is woken once for both.
  Task<void> first = foreground.spawn([&]() -> Task<void> {
    ran.push_back("first");
    // Spawned while the drain runs: it runs in the same turn, with no wake-up more.
    inner.push_back(foreground.spawn(step("inner")));
    co_return;
  });
  Task<void> second = foreground.spawn(step("second"));
  EXPECT_EQ(dispatcher->wake_posts(), 1u);
  runner->drain();
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "second", "inner"}));
  EXPECT_EQ(dispatcher->wake_posts(), 1u);
  // The drain found the queue dry: the next spawn wakes the loop again.
  Task<void> third = foreground.spawn(step("third"));
  EXPECT_EQ(dispatcher->wake_posts(), 2u);
  run_loop_until([&] { return third.is_ready(); });
  EXPECT_EQ(ran.back(), "third");
}

TEST_F(LinuxDispatcherTest, TurnEndsOnItsBudgetLetsInputThroughAndContinuesLater) {
  int hook_calls = 0;
  std::vector<int> ran;
  runner->set_turn_hook([&] { ++hook_calls; });
  for (int i = 0; i < 3; ++i) {
    dispatcher->dispatch_on_main_thread(Runnable::from([&ran, i] {
                                          // Longer than the whole turn: however slow the machine,
                                          // the budget is spent after the first task.
                                          if (i == 0) std::this_thread::sleep_for(11ms);
                                          ran.push_back(i);
                                        }),
                                        Priority::Medium);
  }
  runner->drain();
  EXPECT_EQ(ran, (std::vector<int>{0}));
  EXPECT_EQ(hook_calls, 1);
  run_loop_until([&] { return ran.size() == 3; });
  EXPECT_EQ(ran, (std::vector<int>{0, 1, 2}));
}

TEST(ThreadPoolTest, IdleWorkerTakesTheHighestPriorityFirst) {
  ThreadPool pool(1);
  std::promise<void> release;
  std::promise<void> busy;
  pool.submit(Runnable::from([&] {
                busy.set_value();
                release.get_future().wait();
              }),
              WorkPriority::Normal);
  busy.get_future().wait();
  std::vector<std::string> order;  // touched by the one worker only, read after `finished`
  std::promise<void> finished;
  pool.submit(Runnable::from([&] { order.push_back("low"); }), WorkPriority::Low);
  pool.submit(Runnable::from([&] { order.push_back("normal"); }), WorkPriority::Normal);
  pool.submit(Runnable::from([&] { order.push_back("high"); }), WorkPriority::High);
  pool.submit(Runnable::from([&] { finished.set_value(); }), WorkPriority::Low);
  release.set_value();
  finished.get_future().wait();
  EXPECT_EQ(order, (std::vector<std::string>{"high", "normal", "low"}));
}

TEST(ThreadPoolTest, StoppingDropsWorkNotYetStarted) {
  bool ran = false;
  bool dropped = false;
  struct Flag {
    bool* flag;
    Flag(bool* f) : flag(f) {}
    Flag(Flag&& other) noexcept : flag(std::exchange(other.flag, nullptr)) {}
    ~Flag() {
      if (flag) *flag = true;
    }
  };
  TimerThread* timers = nullptr;
  {
    ThreadPool pool(1);
    TimerThread timer_thread(pool);
    timers = &timer_thread;
    timers->submit_after(std::chrono::hours(1), Runnable::from([&ran, flag = Flag(&dropped)] { ran = true; }));
    timer_thread.stop();
  }
  EXPECT_FALSE(ran);
  EXPECT_TRUE(dropped);
}

TEST_F(LinuxDispatcherTest, MainThreadTaskAwaitsPoolAndTimerWork) {
  auto scheduler = std::make_shared<scheduler::PlatformScheduler>(*dispatcher);
  scheduler::ForegroundExecutor foreground(scheduler);
  scheduler::BackgroundExecutor background(scheduler);
  bool on_main = false;
  bool pool_on_main = true;
  Task<int> task = foreground.spawn([&]() -> Task<int> {
    int value = co_await background.spawn([&]() -> Task<int> {
      pool_on_main = dispatcher->is_main_thread();
      co_return 20;
    });
    co_await background.timer(1ms);
    on_main = dispatcher->is_main_thread();
    co_return value + 1;
  });
  run_loop_until([&] { return task.is_ready(); });
  EXPECT_EQ(std::move(task).take_ready(), 21);
  EXPECT_TRUE(on_main);
  EXPECT_FALSE(pool_on_main);
}

TEST_F(LinuxDispatcherTest, ClosedExecutorsWorkIsDroppedByThePool) {
  auto scheduler = std::make_shared<scheduler::PlatformScheduler>(*dispatcher);
  scheduler::BackgroundExecutor background(scheduler);
  background.close();
  std::atomic<bool> ran{false};
  Task<void> task = background.spawn([&]() -> Task<void> {
    ran = true;
    co_return;
  });
  // A marker queued behind it on an open executor shows the pool went past it.
  scheduler::BackgroundExecutor open(scheduler);
  std::promise<void> passed;
  Task<void> marker = open.spawn([&]() -> Task<void> {
    passed.set_value();
    co_return;
  });
  passed.get_future().wait();
  dispatcher->shutdown();
  EXPECT_FALSE(ran.load());
}

TEST_F(LinuxDispatcherTest, RealtimeWorkRunsOnAThreadOfItsOwn) {
  std::promise<bool> main;
  dispatcher->spawn_realtime(Runnable::from([&] { main.set_value(dispatcher->is_main_thread()); }));
  EXPECT_FALSE(main.get_future().get());
  EXPECT_TRUE(dispatcher->is_main_thread());
}

TEST_F(LinuxDispatcherTest, EventLoopRunsTheCallbackOfAWatchedFd) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  std::string seen;
  ASSERT_TRUE(loop->watch(fds[0], EPOLLIN, [&](std::uint32_t) {
    char buffer[16];
    auto n = ::read(fds[0], buffer, sizeof buffer);
    seen.append(buffer, n > 0 ? static_cast<std::size_t>(n) : 0);
  }));
  ASSERT_EQ(::write(fds[1], "x11", 3), 3);
  run_loop_until([&] { return !seen.empty(); });
  EXPECT_EQ(seen, "x11");
  loop->unwatch(fds[0]);
  ::close(fds[0]);
  ::close(fds[1]);
}

TEST_F(LinuxDispatcherTest, MainThreadWorkIsDroppedOnceTheRunnerIsGone) {
  // A wake-up already posted when the runner goes reaches the loop with nobody to drain.
  dispatcher->dispatch_on_main_thread(Runnable::from([] {}), Priority::Medium);
  runner.reset();
  ASSERT_TRUE(loop->run_once(std::chrono::milliseconds(0)));
  const std::uint64_t posts = dispatcher->wake_posts();
  bool ran = false;
  dispatcher->dispatch_on_main_thread(Runnable::from([&] { ran = true; }), Priority::Medium);
  EXPECT_EQ(dispatcher->wake_posts(), posts);
  EXPECT_FALSE(ran);
}

struct DropFlag {
  std::atomic<bool>* flag;
  explicit DropFlag(std::atomic<bool>* f) : flag(f) {}
  DropFlag(DropFlag&& other) noexcept : flag(std::exchange(other.flag, nullptr)) {}
  ~DropFlag() {
    if (flag) flag->store(true);
  }
};

// A detached pool task that still runs when its App is gone, holding the executors as an async
// context does: it ends on its worker, and only the owner, on the main thread, ends the pool.
TEST_F(LinuxDispatcherTest, DetachedPoolTaskOutlivingItsExecutorsEndsOnItsWorker) {
  std::optional<scheduler::BackgroundExecutor> background(std::in_place,
                                                          std::make_shared<scheduler::PlatformScheduler>(*dispatcher));
  std::promise<void> started;
  std::atomic<bool> finished{false};
  background
      ->spawn([executors = *background, &started, &finished]() -> Task<void> {
        started.set_value();
        std::this_thread::sleep_for(30ms);
        finished = true;
        co_return;
      })
      .detach();
  started.get_future().wait();
  background.reset();      // the last executor and scheduler reference is now the task's own
  dispatcher->shutdown();  // joins the worker, which ends the task first
  EXPECT_TRUE(finished.load());
  runner.reset();
  dispatcher.reset();
}

TEST_F(LinuxDispatcherTest, WorkWokenAfterShutdownIsDroppedNotRun) {
  auto scheduler = std::make_shared<scheduler::PlatformScheduler>(*dispatcher);
  scheduler::BackgroundExecutor background(scheduler);
  auto [sender, receiver] = scheduler::make_signal();
  std::promise<void> waiting;
  std::atomic<bool> resumed{false};
  std::atomic<bool> dropped{false};
  Task<void> task =
      background.spawn([&, receiver = std::move(receiver), flag = DropFlag(&dropped)]() mutable -> Task<void> {
        waiting.set_value();
        co_await receiver;
        resumed = true;
      });
  waiting.get_future().wait();
  while (task.is_ready()) {}
  dispatcher->shutdown();
  sender.send();  // wakes the task into a stopped pool
  EXPECT_TRUE(dropped.load());
  EXPECT_FALSE(resumed.load());
}

TEST(LinuxDispatcherDeathTest, ShuttingDownOffTheMainThreadStops) {
  // The pool's threads already run: the child must start afresh rather than fork them.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  auto loop = std::move(*EventLoop::create());
  auto parts = LinuxDispatcher::create(*loop, 1);
  EXPECT_DEATH(std::thread([&] { parts.dispatcher->shutdown(); }).join(),
               "the dispatcher must be shut down on the main thread");
}

TEST(LinuxDispatcherDeathTest, RealtimeAudioIsNeverDispatchedOrQueued) {
  auto loop = std::move(*EventLoop::create());
  auto parts = LinuxDispatcher::create(*loop, 1);
  EXPECT_DEATH(parts.dispatcher->dispatch(Runnable::from([] {}), Priority::RealtimeAudio),
               "RealtimeAudio priority should use spawn_realtime, not dispatch");
  EXPECT_DEATH(parts.dispatcher->dispatch_on_main_thread(Runnable::from([] {}), Priority::RealtimeAudio),
               "Realtime audio priority runs on a dedicated thread and is never queued");
  parts.dispatcher->shutdown();
}

}  // namespace
}  // namespace dore_linux
