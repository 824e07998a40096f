/*
 * Waits on one epoll instance and hands each ready descriptor to the callback stored for it in
 * `callbacks_`. The wake-up eventfd sits in the same epoll set but goes to `wake_handler_`
 * instead. `run` repeats `run_once` until `quit_` is set or a wait fails.
 */
#include "dore-linux/dispatcher/event_loop.h"

#include <sys/epoll.h>

#include <array>
#include <cerrno>

namespace dore_linux {

vara::Result<std::unique_ptr<EventLoop>> EventLoop::create() {
  vara::WakeFd wake = TRY(vara::WakeFd::create().map_error(vara::context("Setting up the event loop")));
  vara::Fd epoll = TRY(vara::epoll_watching(wake).map_error(vara::context("Setting up the event loop")));
  return std::unique_ptr<EventLoop>(new EventLoop(std::move(epoll), std::make_shared<Wakeup>(std::move(wake))));
}

EventLoop::EventLoop(vara::Fd epoll, std::shared_ptr<Wakeup> wakeup)
    : epoll_(std::move(epoll)), wakeup_(std::move(wakeup)) {}

vara::Result<void> EventLoop::watch(int fd, std::uint32_t events, Callback callback) {
  epoll_event event{};
  event.events = events;
  event.data.fd = fd;
  // Adding a descriptor twice fails in epoll, so a second `watch` changes the events and replaces
  // the callback.
  int op = callbacks_.count(fd) ? EPOLL_CTL_MOD : EPOLL_CTL_ADD;
  if (::epoll_ctl(epoll_.get(), op, fd, &event) < 0) {
    return vara::fail(vara::Error::from_errno("Watching a file descriptor"));
  }
  callbacks_[fd] = std::make_shared<Callback>(std::move(callback));
  return {};
}

void EventLoop::unwatch(int fd) {
  // Call this before closing `fd`: a leftover entry would make `watch` modify, not add, a new
  // descriptor that gets the same number.
  if (callbacks_.erase(fd)) ::epoll_ctl(epoll_.get(), EPOLL_CTL_DEL, fd, nullptr);
}

vara::Result<void> EventLoop::run_once(std::optional<std::chrono::milliseconds> timeout) {
  std::array<epoll_event, 32> events;
  int count = ::epoll_wait(epoll_.get(), events.data(), static_cast<int>(events.size()),
                           timeout ? static_cast<int>(timeout->count()) : -1);
  if (count < 0) {
    // A signal cut the wait short: no events, but no failure either.
    if (errno == EINTR) return {};
    return vara::fail(vara::Error::from_errno("Waiting for events"));
  }
  for (int i = 0; i < count; ++i) {
    int fd = events[i].data.fd;
    ++handled_;
    if (fd == wakeup_->fd()) {
      // Drained before the handler runs, so a wake-up posted meanwhile stays readable and ends the
      // next wait.
      wakeup_->drain();
      if (wake_handler_) wake_handler_();
      continue;
    }
    auto found = callbacks_.find(fd);
    if (found == callbacks_.end()) continue;
    auto callback = found->second;  // survives an unwatch from inside the callback
    (*callback)(events[i].events);
  }
  return {};
}

vara::Result<void> EventLoop::run() {
  // Forgets any `quit` made before `run`.
  quit_ = false;
  while (!quit_) TRY(run_once(std::nullopt));
  return {};
}

}  // namespace dore_linux
