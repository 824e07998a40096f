/*
 * Runs a paced loop on its own thread: each turn waits out a period, recovers the device if the
 * flag was raised, then wakes the main loop. Device and window steps travel through on_main, which
 * posts them to the main thread and blocks until they have run, were dropped, or the thread is
 * stopping. One mutex and condition variable in Shared carry stop, pause and step completion, so a
 * false or empty result passes up through recover to run and ends the thread.
 */
#include "dore-linux/vsync/vsync_thread.h"

#include <pthread.h>

#include "dore-linux/dispatcher/event_loop.h"
#include "vara/panic/panic.h"
#include "xlog/log/log.h"

namespace dore_linux {

namespace {
constexpr const char* kTarget = "dore_linux::platform";
constexpr std::chrono::milliseconds kBeforeRecovery{350};
constexpr std::chrono::milliseconds kBetweenAttempts{100};
constexpr std::chrono::milliseconds kPerAttemptMade{10};
constexpr std::chrono::milliseconds kBeforeRedraw{200};
constexpr int kAttempts = 5;
}  // namespace

std::chrono::nanoseconds refresh_period(std::uint32_t dot_clock, std::uint32_t htotal, std::uint32_t vtotal) {
  if (dot_clock == 0 || htotal == 0 || vtotal == 0) return kDefaultRefreshPeriod;
  // Pixels per frame ÷ pixels per second, in nanoseconds.
  std::uint64_t pixels = static_cast<std::uint64_t>(htotal) * vtotal;
  // Multiplying before dividing keeps the precision: 2200 × 1125 pixels at 148,500,000 per second
  // give 16,666,666 ns, with the fraction cut off.
  auto period = std::chrono::nanoseconds(pixels * 1'000'000'000ull / dot_clock);
  // A period under 1 ms is no display's: it is not believed.
  return period < std::chrono::milliseconds(1) ? kDefaultRefreshPeriod : period;
}

// thread_ is declared last in the class, so the members that run uses are already built when the
// thread starts.
VsyncThread::VsyncThread(std::chrono::nanoseconds period, std::shared_ptr<std::atomic<bool>> device_recreate,
                         std::shared_ptr<Wakeup> tick, scheduler::PlatformDispatcher& dispatcher,
                         std::weak_ptr<VsyncClient> client, WaitObserver observer)
    : period_(period),
      device_recreate_(std::move(device_recreate)),
      tick_(std::move(tick)),
      dispatcher_(&dispatcher),
      client_(std::move(client)),
      observer_(std::move(observer)),
      thread_([this] {
        pthread_setname_np(pthread_self(), "VSyncProvider");
        run();
      }) {}

VsyncThread::~VsyncThread() {
  {
    // Set under the mutex, so a waiter cannot check the flag, miss the notification and then sleep
    // on.
    std::lock_guard lock(shared_->mutex);
    shared_->stopping = true;
  }
  shared_->changed.notify_all();
  thread_.join();
}

bool VsyncThread::wait(Wait kind, std::chrono::nanoseconds duration) {
  if (observer_) observer_(kind, duration);
  std::unique_lock lock(shared_->mutex);
  // The condition looks at stopping alone, so notifications from resume or a finished step do not
  // shorten the wait.
  return !shared_->changed.wait_for(lock, duration, [&] { return shared_->stopping; });
}

template <typename R>
std::optional<R> VsyncThread::on_main(std::function<R(VsyncClient&)> step) {
  struct Result {
    bool done = false;
    std::optional<R> value;
  };
  auto result = std::make_shared<Result>();
  // Signals the waiting thread when the work ran, and when it was dropped unrun.
  struct Completion {
    std::shared_ptr<Shared> shared;
    std::shared_ptr<Result> result;
    Completion(std::shared_ptr<Shared> s, std::shared_ptr<Result> r) : shared(std::move(s)), result(std::move(r)) {}
    Completion(Completion&& other) noexcept = default;
    ~Completion() {
      // A moved-from Completion has no shared state and must stay silent; only the one that ends
      // up in the posted work signals.
      if (!shared) return;
      {
        std::lock_guard lock(shared->mutex);
        result->done = true;
      }
      shared->changed.notify_all();
    }
  };
  // The step runs before the mutex is taken, so a client may call pause or resume from it. The
  // lock is released when the body ends, before Completion's destructor takes it again to set
  // done. The work shares ownership of its state, so it can still run or be dropped after this
  // object is gone.
  dispatcher_->dispatch_on_main_thread(scheduler::Runnable::from([completion = Completion(shared_, result),
                                                                  client = client_, step = std::move(step)]() mutable {
                                         std::optional<R> value;
                                         if (auto live = client.lock()) value = step(*live);
                                         std::lock_guard lock(completion.shared->mutex);
                                         completion.result->value = std::move(value);
                                       }),
                                       scheduler::Priority::High);
  std::unique_lock lock(shared_->mutex);
  shared_->changed.wait(lock, [&] { return result->done || shared_->stopping; });
  if (!result->done) return std::nullopt;
  return std::move(result->value);
}

bool VsyncThread::recover() {
  if (!wait(Wait::Recovery, kBeforeRecovery)) return false;
  std::optional<vara::Error> failure;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    if (attempt > 0 && !wait(Wait::Recovery, kBetweenAttempts + kPerAttemptMade * attempt)) return false;
    // Two layers of result: an empty optional means the step did not run and ends the thread,
    // while an error inside it is a failed attempt that may be retried.
    auto created = on_main<vara::Result<void>>([](VsyncClient& client) { return client.recreate_device(); });
    if (!created) return false;
    if (*created) {
      failure.reset();
      break;
    }
    failure = std::move(*created).error().context("Failed to recreate new GPU devices after device lost");
  }
  if (failure) {
    vara::panic(
        "Device lost: " +
        std::move(*failure).context("GPU renderer failed to recover from lost device after multiple attempts").chain());
  }
  XLOG_DEBUG(kTarget, "GPU devices successfully recreated.");
  // The step returns a dummy true because an optional needs a value type; having a value means
  // that it ran.
  if (!on_main<bool>([](VsyncClient& client) {
        client.adopt_device();
        return true;
      })) {
    return false;
  }
  if (!wait(Wait::Recovery, kBeforeRedraw)) return false;
  return on_main<bool>([](VsyncClient& client) {
           client.force_redraw();
           return true;
         })
      .has_value();
}

void VsyncThread::pause() {
  // paused_ belongs to the calling thread, so repeated calls return without locking. No
  // notification is needed, as nothing waits for a pause to begin.
  if (paused_) return;
  paused_ = true;
  std::lock_guard lock(shared_->mutex);
  shared_->paused = true;
}

void VsyncThread::resume() {
  if (!paused_) return;
  paused_ = false;
  {
    std::lock_guard lock(shared_->mutex);
    shared_->paused = false;
  }
  shared_->changed.notify_all();
}

bool VsyncThread::wait_while_paused() {
  std::unique_lock lock(shared_->mutex);
  shared_->changed.wait(lock, [&] { return !shared_->paused || shared_->stopping; });
  return !shared_->stopping;
}

void VsyncThread::run() {
  auto next = std::chrono::steady_clock::now();
  for (;;) {
    if (!wait_while_paused()) return;
    // One turn a period, counted from the start so that the turns do not drift.
    next += period_;
    auto now = std::chrono::steady_clock::now();
    // After a pause or a long recovery the schedule lies in the past. It restarts from now, so
    // missed turns are not made up in a burst.
    if (next < now) next = now + period_;
    if (!wait(Wait::Vsync, next - now)) return;
    // Several requests before one turn make one recovery.
    if (device_recreate_->exchange(false) && !recover()) return;
    if (auto woken = tick_->wake(); !woken) XLOG_ERROR(kTarget, "{}", woken.error());
  }
}

}  // namespace dore_linux
