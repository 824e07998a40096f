// The runtime's driver thread: it waits in epoll on the file descriptors that a reactor (the HTTP
// client's multi handle) registers interest in, on the reactor's timeout and on the runtime's
// sleep timers, and runs their callbacks or wakes their tasks. Callbacks run on the driver
// thread and must be short; they usually wake a task. Every operation is thread-safe.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>

#include "scheduler/task/waker.h"
#include "vara/error/error.h"
#include "vara/fd/fd.h"

namespace xruntime {

using Clock = std::chrono::steady_clock;

class IoDriver {
 public:
  using FdCallback = std::function<void(int fd, std::uint32_t events)>;

  static vara::Result<std::unique_ptr<IoDriver>> create();
  IoDriver(const IoDriver&) = delete;
  IoDriver& operator=(const IoDriver&) = delete;
  ~IoDriver();

  // Watches `fd` for the epoll `events` (a second call changes them).
  vara::Result<void> watch(int fd, std::uint32_t events, FdCallback callback);
  void unwatch(int fd);
  // The reactor's one timeout: `on_timeout` runs once `timeout` has passed; none clears it.
  void set_timeout(std::optional<std::chrono::nanoseconds> timeout, std::function<void()> on_timeout);
  // Wakes `waker` at `deadline`; answers an id for `cancel_timer`.
  std::uint64_t add_timer(Clock::time_point deadline, scheduler::Waker waker);
  void cancel_timer(std::uint64_t id);
  // Makes the driver look at its registrations again.
  void wake();
  // Stops the thread; registered wakers are dropped without being woken.
  void stop();

 private:
  IoDriver(vara::Fd epoll, vara::WakeFd wake);
  void run();
  std::optional<Clock::time_point> next_deadline_locked();

  vara::Fd epoll_;
  vara::WakeFd wake_;
  std::mutex mutex_;
  std::unordered_map<int, std::shared_ptr<FdCallback>> callbacks_;
  std::optional<Clock::time_point> io_deadline_;
  std::function<void()> on_timeout_;
  std::multimap<Clock::time_point, std::uint64_t> timer_order_;
  std::unordered_map<std::uint64_t, std::pair<Clock::time_point, scheduler::Waker>> timers_;
  std::uint64_t next_timer_ = 1;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace xruntime
