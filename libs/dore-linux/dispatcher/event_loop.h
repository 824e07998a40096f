// The main thread's event loop: one epoll instance over the file descriptors the platform
// watches (the X connection, timer fds) and an eventfd through which any thread wakes the loop.
// Callbacks run on the loop's thread. Only `wake` may be called from other threads.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>

#include "vara/error/error.h"
#include "vara/fd/fd.h"

namespace dore_linux {

// The eventfd half, shared with the threads that wake the loop.
class Wakeup {
 public:
  explicit Wakeup(vara::WakeFd fd) : fd_(std::move(fd)) {}
  Wakeup(const Wakeup&) = delete;
  Wakeup& operator=(const Wakeup&) = delete;
  // Makes the loop's next wait return; thread-safe.
  vara::Result<void> wake() { return fd_.wake(); }
  int fd() const { return fd_.get(); }
  void drain() const { fd_.drain(); }

 private:
  vara::WakeFd fd_;
};

class EventLoop {
 public:
  using Callback = std::function<void(std::uint32_t events)>;

  static vara::Result<std::unique_ptr<EventLoop>> create();
  EventLoop(const EventLoop&) = delete;
  EventLoop& operator=(const EventLoop&) = delete;

  // Watches `fd` for the epoll `events`; `callback` gets the events that occurred.
  vara::Result<void> watch(int fd, std::uint32_t events, Callback callback);
  void unwatch(int fd);
  // Runs on the loop's thread after each wake-up.
  void set_wake_handler(std::function<void()> handler) { wake_handler_ = std::move(handler); }
  const std::shared_ptr<Wakeup>& wakeup() const { return wakeup_; }

  // Waits for events (at most `timeout`, none: without limit) and handles them.
  vara::Result<void> run_once(std::optional<std::chrono::milliseconds> timeout);
  // How many events (watched descriptors that fired, and wake-ups) the loop has handled.
  std::uint64_t handled() const { return handled_; }
  // Handles events until `quit`.
  vara::Result<void> run();
  void quit() { quit_ = true; }

 private:
  EventLoop(vara::Fd epoll, std::shared_ptr<Wakeup> wakeup);

  vara::Fd epoll_;
  std::shared_ptr<Wakeup> wakeup_;
  std::function<void()> wake_handler_;
  std::unordered_map<int, std::shared_ptr<Callback>> callbacks_;
  bool quit_ = false;
  std::uint64_t handled_ = 0;
};

}  // namespace dore_linux
