// QuitSignals: SIGTERM and SIGINT as a request to quit, handled on the main thread.
//
//   auto signals = dore_app_runner::QuitSignals::block();    // first thing in main
//   ... create the platform ...
//   signals.watch(platform->foreground_executor(), [weak_app] { ... dispatch the quit ... });
//
// `block` blocks both signals for the calling thread; every thread created after it inherits
// the mask, so no thread is interrupted by them and the signals stay pending for the process.
// `watch` starts one thread that waits for them (signalfd) and, for each, posts the callback to
// the main thread. The watcher stops when the object goes; the signals stay blocked, so one that
// arrives while the program shuts down does not kill it half-way.
#pragma once

#include <functional>
#include <thread>

#include "scheduler/executor/foreground_executor.h"

namespace dore_app_runner {

class QuitSignals {
 public:
  static QuitSignals block();
  QuitSignals(QuitSignals&& other) noexcept;
  QuitSignals& operator=(QuitSignals&&) = delete;
  ~QuitSignals();

  // Runs `on_signal` on the main thread for every SIGTERM or SIGINT from now on.
  void watch(scheduler::ForegroundExecutor foreground, std::function<void()> on_signal);
  // Stops watching; signals that arrive from now on stay pending.
  void stop();

 private:
  QuitSignals() = default;

  int signal_fd_ = -1;
  int stop_fd_ = -1;
  std::thread watcher_;
};

}  // namespace dore_app_runner
