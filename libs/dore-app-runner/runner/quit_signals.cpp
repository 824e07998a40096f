/*
 * Turns SIGTERM and SIGINT into tasks on the main thread. `block` makes them readable through a
 * signalfd, the thread begun by `watch` polls it beside an eventfd, and `stop` writes to the
 * eventfd to end that thread. The object owns both descriptors and the thread merely borrows their
 * numbers.
 */
#include "dore-app-runner/runner/quit_signals.h"

#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/eventfd.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <utility>

#include "scheduler/dispatcher/priority.h"
#include "scheduler/task/runnable.h"
#include "vara/panic/panic.h"

namespace dore_app_runner {
namespace {

sigset_t quit_signal_set() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGTERM);
  sigaddset(&set, SIGINT);
  return set;
}

}  // namespace

QuitSignals QuitSignals::block() {
  QuitSignals signals;
  sigset_t set = quit_signal_set();
  // Blocking comes first: an unblocked signal would take its default action and end the process
  // instead of waiting to be read.
  if (pthread_sigmask(SIG_BLOCK, &set, nullptr) != 0) vara::panic("quit signals should be blocked");
  signals.signal_fd_ = ::signalfd(-1, &set, SFD_CLOEXEC | SFD_NONBLOCK);
  signals.stop_fd_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (signals.signal_fd_ < 0 || signals.stop_fd_ < 0) vara::panic("quit signals should be watched");
  return signals;
}

// The source is left with -1 and no thread, so its destructor closes nothing. A running watcher
// carries on, since it captured the descriptors and not `this`.
QuitSignals::QuitSignals(QuitSignals&& other) noexcept
    : signal_fd_(std::exchange(other.signal_fd_, -1)),
      stop_fd_(std::exchange(other.stop_fd_, -1)),
      watcher_(std::move(other.watcher_)) {}

// The thread is joined before the descriptors it polls are closed.
QuitSignals::~QuitSignals() {
  stop();
  if (signal_fd_ >= 0) ::close(signal_fd_);
  if (stop_fd_ >= 0) ::close(stop_fd_);
}

// A second call replaces the first watcher; assigning over a joinable std::thread would terminate
// the program.
void QuitSignals::watch(scheduler::ForegroundExecutor foreground, std::function<void()> on_signal) {
  stop();
  watcher_ = std::thread([signal_fd = signal_fd_, stop_fd = stop_fd_, foreground = std::move(foreground),
                          on_signal = std::move(on_signal)] {
    pollfd fds[2] = {{signal_fd, POLLIN, 0}, {stop_fd, POLLIN, 0}};
    for (;;) {
      int ready = ::poll(fds, 2, -1);
      if (ready < 0 && errno == EINTR) continue;
      // A stop wins over signals that arrive with it; those stay unread.
      if (ready < 0 || (fds[1].revents & POLLIN)) return;
      signalfd_siginfo info;
      // The descriptor does not block, so this empties it and then goes back to polling.
      while (::read(signal_fd, &info, sizeof info) == static_cast<ssize_t>(sizeof info)) {
        foreground.dispatcher().dispatch_on_main_thread(scheduler::Runnable::from([on_signal] { on_signal(); }),
                                                        scheduler::Priority::High);
      }
    }
  });
}

void QuitSignals::stop() {
  if (!watcher_.joinable()) return;
  std::uint64_t one = 1;
  [[maybe_unused]] auto written = ::write(stop_fd_, &one, sizeof one);
  watcher_.join();
  // Resets the eventfd's counter; left at 1, it would end the next watcher at once.
  std::uint64_t drained;
  [[maybe_unused]] auto read = ::read(stop_fd_, &drained, sizeof drained);
}

}  // namespace dore_app_runner
