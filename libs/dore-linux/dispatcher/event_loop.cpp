#include "dore-linux/dispatcher/event_loop.h"

#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

namespace dore_linux {

namespace {
vara::Unexpected system_error(const char* what) { return vara::fail("{}: {}", what, std::strerror(errno)); }
}  // namespace

Wakeup::~Wakeup() { ::close(fd_); }

vara::Result<void> Wakeup::wake() {
  std::uint64_t one = 1;
  while (::write(fd_, &one, sizeof one) < 0) {
    if (errno == EINTR) continue;
    if (errno == EAGAIN) return {};  // the counter is saturated: a wake-up is pending anyway
    return system_error("Writing the wake-up eventfd");
  }
  return {};
}

vara::Result<std::unique_ptr<EventLoop>> EventLoop::create() {
  int epoll_fd = ::epoll_create1(EPOLL_CLOEXEC);
  if (epoll_fd < 0) return system_error("Creating the epoll instance");
  int event_fd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (event_fd < 0) {
    auto error = system_error("Creating the wake-up eventfd");
    ::close(epoll_fd);
    return error;
  }
  auto wakeup = std::make_shared<Wakeup>(event_fd);
  epoll_event event{};
  event.events = EPOLLIN;
  event.data.fd = event_fd;
  if (::epoll_ctl(epoll_fd, EPOLL_CTL_ADD, event_fd, &event) < 0) {
    auto error = system_error("Watching the wake-up eventfd");
    ::close(epoll_fd);
    return error;
  }
  return std::unique_ptr<EventLoop>(new EventLoop(epoll_fd, std::move(wakeup)));
}

EventLoop::EventLoop(int epoll_fd, std::shared_ptr<Wakeup> wakeup) : epoll_fd_(epoll_fd), wakeup_(std::move(wakeup)) {}

EventLoop::~EventLoop() { ::close(epoll_fd_); }

vara::Result<void> EventLoop::watch(int fd, std::uint32_t events, Callback callback) {
  epoll_event event{};
  event.events = events;
  event.data.fd = fd;
  int op = callbacks_.count(fd) ? EPOLL_CTL_MOD : EPOLL_CTL_ADD;
  if (::epoll_ctl(epoll_fd_, op, fd, &event) < 0) return system_error("Watching a file descriptor");
  callbacks_[fd] = std::make_shared<Callback>(std::move(callback));
  return {};
}

void EventLoop::unwatch(int fd) {
  if (callbacks_.erase(fd)) ::epoll_ctl(epoll_fd_, EPOLL_CTL_DEL, fd, nullptr);
}

vara::Result<void> EventLoop::run_once(std::optional<std::chrono::milliseconds> timeout) {
  std::array<epoll_event, 32> events;
  int count = ::epoll_wait(epoll_fd_, events.data(), static_cast<int>(events.size()),
                           timeout ? static_cast<int>(timeout->count()) : -1);
  if (count < 0) {
    if (errno == EINTR) return {};
    return system_error("Waiting for events");
  }
  for (int i = 0; i < count; ++i) {
    int fd = events[i].data.fd;
    if (fd == wakeup_->fd()) {
      std::uint64_t value;
      while (::read(fd, &value, sizeof value) < 0 && errno == EINTR) {}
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
  quit_ = false;
  while (!quit_) TRY(run_once(std::nullopt));
  return {};
}

}  // namespace dore_linux
