// VsyncThread: the frame tick of every window and the watch over the GPU device. Once per refresh
// period of the display it checks the device-recreate flag (set by a window whose renderer failed
// or whose device reported a reset), recovers the device when it was set, and then wakes the main
// loop through `tick`, which asks every window for a frame. While no window has anything to draw
// the main loop pauses the ticks, and resumes them as soon as anything else happens.
//
// Recovery: wait 350 ms; create a new device, up to 5 attempts, waiting 100 ms plus 10 ms per
// attempt already made before each attempt after the first; move every window's renderer onto
// it; wait 200 ms; make every window draw a full frame. Five failed attempts stop the program
// ("Device lost: ..."). Every step that touches the device or the windows runs on the main
// thread: the vsync thread posts it there and waits for it holding no lock, so the main thread
// can never wait for the vsync thread in turn. All waits end early when the thread is stopped;
// the thread ends at its next turn once the main thread no longer runs its work.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "scheduler/dispatcher/platform_dispatcher.h"
#include "vara/error/error.h"

namespace dore_linux {

class Wakeup;

inline constexpr std::chrono::nanoseconds kDefaultRefreshPeriod{16'666'000};
// The period of a display mode: htotal × vtotal ÷ dot clock; the default when any is zero.
std::chrono::nanoseconds refresh_period(std::uint32_t dot_clock, std::uint32_t htotal, std::uint32_t vtotal);

// The main thread's part of a recovery.
class VsyncClient {
 public:
  virtual ~VsyncClient() = default;
  // Makes a new GPU device and keeps it as the platform's.
  virtual vara::Result<void> recreate_device() = 0;
  // Moves every window's renderer onto the new device.
  virtual void adopt_device() = 0;
  // Every window draws a full frame now.
  virtual void force_redraw() = 0;
};

class VsyncThread {
 public:
  enum class Wait { Vsync, Recovery };
  // Sees every wait before it starts (diagnostics and tests).
  using WaitObserver = std::function<void(Wait, std::chrono::nanoseconds)>;

  VsyncThread(std::chrono::nanoseconds period, std::shared_ptr<std::atomic<bool>> device_recreate,
              std::shared_ptr<Wakeup> tick, scheduler::PlatformDispatcher& dispatcher,
              std::weak_ptr<VsyncClient> client, WaitObserver observer = {});
  // Stops the thread and joins it. The dispatcher must outlive the thread.
  ~VsyncThread();
  VsyncThread(const VsyncThread&) = delete;
  VsyncThread& operator=(const VsyncThread&) = delete;

  std::chrono::nanoseconds period() const { return period_; }
  // No window wants frames: the turns stop after the current one until `resume`. A stopped
  // thread's wait costs nothing.
  void pause();
  // Turns go on from the next period; cheap when they were not paused. Both on one thread (the
  // main thread).
  void resume();

 private:
  struct Shared {
    std::mutex mutex;
    std::condition_variable changed;
    bool stopping = false;
    bool paused = false;
  };

  void run();
  // False when the thread was stopped meanwhile.
  bool wait(Wait kind, std::chrono::nanoseconds duration);
  // Waits while paused; false when the thread was stopped meanwhile.
  bool wait_while_paused();
  bool recover();
  // Runs `step` with the client on the main thread and waits for it; none when the thread was
  // stopped, the client is gone or the main thread dropped the work.
  template <typename R>
  std::optional<R> on_main(std::function<R(VsyncClient&)> step);

  std::chrono::nanoseconds period_;
  std::shared_ptr<std::atomic<bool>> device_recreate_;
  std::shared_ptr<Wakeup> tick_;
  scheduler::PlatformDispatcher* dispatcher_;
  std::weak_ptr<VsyncClient> client_;
  WaitObserver observer_;
  std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
  // The pausing thread's own view of `Shared::paused`, read without the lock.
  bool paused_ = false;
  std::thread thread_;
};

}  // namespace dore_linux
