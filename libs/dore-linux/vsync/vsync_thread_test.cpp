/*
 * Tests the period arithmetic directly and the thread against a real event loop run on the test's
 * own thread. MainLoop drives the posted steps and counts ticks, Client records the steps, and
 * Waits records the recovery delays. In each thread test the VsyncThread is declared last, so it
 * is joined before the dispatcher and the observer's data go away.
 */
#include "dore-linux/vsync/vsync_thread.h"

#include <gtest/gtest.h>
#include <sys/epoll.h>

#include <mutex>

#include "dore-linux/dispatcher/event_loop.h"
#include "dore-linux/dispatcher/linux_dispatcher.h"

namespace dore_linux {
namespace {

using namespace std::chrono_literals;

struct PeriodCase {
  std::uint32_t dot_clock, htotal, vtotal;
  std::chrono::nanoseconds period;
};

// The last case gives 100 pixels at 4,000,000,000 per second, or 25 ns, which falls back to the
// default.
TEST(RefreshPeriod, ComesFromTheModeTimings) {
  for (const PeriodCase& c : {
           PeriodCase{148'500'000, 2200, 1125, 16'666'666ns},  // 1080p at 60 Hz
           PeriodCase{297'000'000, 2200, 1125, 8'333'333ns},   // 120 Hz
           PeriodCase{0, 2200, 1125, kDefaultRefreshPeriod},   // a zero in the ratio
           PeriodCase{148'500'000, 0, 1125, kDefaultRefreshPeriod},
           PeriodCase{148'500'000, 2200, 0, kDefaultRefreshPeriod},
           PeriodCase{4'000'000'000u, 10, 10, kDefaultRefreshPeriod},  // under a millisecond
       }) {
    EXPECT_EQ(refresh_period(c.dot_clock, c.htotal, c.vtotal), c.period) << c.dot_clock << " " << c.htotal;
  }
  EXPECT_EQ(kDefaultRefreshPeriod, 16'666'000ns);
}

// The main thread's side of a recovery, recording what it was asked.
struct Client final : VsyncClient {
  // The number of calls that fail before one succeeds. These counters need no lock, because the
  // steps run on the thread that runs the loop, which is also the one that reads them.
  int failures_left = 0;
  int attempts = 0, adoptions = 0, redraws = 0;
  vara::Result<void> recreate_device() override {
    ++attempts;
    if (failures_left-- > 0) return vara::fail("no GPU");
    return {};
  }
  void adopt_device() override { ++adoptions; }
  void force_redraw() override { ++redraws; }
};

// A main loop on the test's thread with the dispatcher the vsync thread posts its steps to.
struct MainLoop {
  // parts is built from *loop, so loop must stay declared before it.
  MainLoop() : loop(*EventLoop::create()), parts(LinuxDispatcher::create(*loop, 2)) {
    tick = std::make_shared<Wakeup>(*vara::WakeFd::create());
    (void)loop->watch(tick->fd(), EPOLLIN, [this](std::uint32_t) {
      tick->drain();
      ++ticks;
    });
  }
  ~MainLoop() { parts.dispatcher->shutdown(); }
  // Posted steps and tick callbacks run inside run_once, so nothing advances unless this is
  // called. The condition is checked before the deadline, and the 10 ms limit brings both checks
  // round again when no event arrives.
  bool run_until(const std::function<bool()>& done, std::chrono::milliseconds timeout = 5s) {
    auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
      if (std::chrono::steady_clock::now() >= deadline) return false;
      (void)loop->run_once(10ms);
    }
    return true;
  }
  std::unique_ptr<EventLoop> loop;
  LinuxDispatcher::Parts parts;
  std::shared_ptr<Wakeup> tick;
  int ticks = 0;
};

// The observer is called on the vsync thread while the test reads the list, hence the mutex. It
// also captures this, so a Waits must outlive the thread that uses it.
struct Waits {
  std::mutex mutex;
  std::vector<std::chrono::nanoseconds> recovery;
  VsyncThread::WaitObserver observer() {
    return [this](VsyncThread::Wait kind, std::chrono::nanoseconds duration) {
      std::lock_guard lock(mutex);
      // Ordinary turn waits are left out because their number and length depend on timing.
      if (kind == VsyncThread::Wait::Recovery) recovery.push_back(duration);
    };
  }
  std::vector<std::chrono::nanoseconds> taken() {
    std::lock_guard lock(mutex);
    return recovery;
  }
};

TEST(VsyncThread, TicksTheMainLoopOncePerPeriod) {
  MainLoop main;
  auto client = std::make_shared<Client>();
  auto flag = std::make_shared<std::atomic<bool>>(false);
  VsyncThread vsync(5ms, flag, main.tick, *main.parts.dispatcher, client);
  EXPECT_TRUE(main.run_until([&] { return main.ticks >= 3; }));
  EXPECT_EQ(client->attempts, 0) << "no recovery without a request";
}

TEST(VsyncThread, RecoveryRetriesWithGrowingWaitsThenRedraws) {
  MainLoop main;
  auto client = std::make_shared<Client>();
  client->failures_left = 2;
  auto flag = std::make_shared<std::atomic<bool>>(true);
  Waits waits;
  VsyncThread vsync(5ms, flag, main.tick, *main.parts.dispatcher, client, waits.observer());
  ASSERT_TRUE(main.run_until([&] { return client->redraws == 1; }));
  EXPECT_EQ(client->attempts, 3);
  EXPECT_EQ(client->adoptions, 1);
  // 350 ms before the first attempt, 100 + 10 × 1 before the second, 100 + 10 × 2 before the
  // third, and 200 ms before the redraw.
  EXPECT_EQ(waits.taken(), (std::vector<std::chrono::nanoseconds>{350ms, 110ms, 120ms, 200ms}));
}

TEST(VsyncThread, SeveralRequestsBeforeOneTurnMakeOneRecovery) {
  MainLoop main;
  auto client = std::make_shared<Client>();
  auto flag = std::make_shared<std::atomic<bool>>(false);
  flag->store(true);
  flag->store(true);
  VsyncThread vsync(5ms, flag, main.tick, *main.parts.dispatcher, client);
  ASSERT_TRUE(main.run_until([&] { return client->redraws == 1; }));
  int ticks = main.ticks;
  // Further ticks show that later turns passed without starting another recovery.
  ASSERT_TRUE(main.run_until([&] { return main.ticks >= ticks + 3; }));
  EXPECT_EQ(client->attempts, 1);
}

TEST(VsyncThread, StoppingWhileItWaitsForTheMainThreadEndsAtOnce) {
  MainLoop main;
  auto client = std::make_shared<Client>();
  auto flag = std::make_shared<std::atomic<bool>>(true);
  {
    // The inner scope destroys the thread while its step is still queued. The destructor's join
    // returns only because on_main also wakes on stopping.
    VsyncThread vsync(5ms, flag, main.tick, *main.parts.dispatcher, client);
    // The main loop never runs: the recovery's first step stays queued, and the thread waits for it.
    while (main.parts.dispatcher->wake_posts() == 0) std::this_thread::yield();
  }
  EXPECT_EQ(client->attempts, 0);
}

TEST(VsyncThreadDeathTest, FiveFailedAttemptsStopTheProgram) {
  // This style starts the child by running the test binary afresh, which suits code that creates
  // threads.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The condition is never true, so the child ends by the panic or after 10 s, which would fail
  // the test. The waits before the fifth failure add up to 350 + 110 + 120 + 130 + 140 = 850 ms.
  // The expected text has the outermost context first and the original error last.
  EXPECT_DEATH(
      {
        MainLoop main;
        auto client = std::make_shared<Client>();
        client->failures_left = 5;
        auto flag = std::make_shared<std::atomic<bool>>(true);
        VsyncThread vsync(5ms, flag, main.tick, *main.parts.dispatcher, client);
        main.run_until([] { return false; }, 10s);
      },
      "Device lost: GPU renderer failed to recover from lost device after multiple attempts: Failed to recreate new "
      "GPU devices after device lost: no GPU");
}

}  // namespace
}  // namespace dore_linux
