// Fd: an owning file descriptor. It closes what it holds when it goes, so a set-up that fails
// half way leaves nothing open; it moves but does not copy.
//
//   vara::Fd epoll(::epoll_create1(EPOLL_CLOEXEC));
//   if (!epoll) return vara::fail(vara::Error::from_errno("Creating the epoll instance"));
//
// WakeFd is the eventfd through which one thread makes another's epoll wait return, and
// `epoll_watching` makes an epoll instance that already watches one.
#pragma once

#include <cstdint>
#include <utility>

#include "vara/error/error.h"

namespace vara {

class Fd {
 public:
  Fd() = default;
  // Adopts `fd`; a negative value holds nothing.
  explicit Fd(int fd) : fd_(fd < 0 ? -1 : fd) {}
  Fd(Fd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  Fd& operator=(Fd&& other) noexcept {
    if (this != &other) reset(std::exchange(other.fd_, -1));
    return *this;
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  ~Fd() { reset(); }

  int get() const { return fd_; }
  explicit operator bool() const { return fd_ >= 0; }
  // Gives the descriptor up without closing it.
  int release() { return std::exchange(fd_, -1); }
  // Closes what is held and adopts `fd`.
  void reset(int fd = -1);

 private:
  int fd_ = -1;
};

// A non-blocking eventfd used as a wake-up: any thread wakes, the waiting loop drains.
class WakeFd {
 public:
  static Result<WakeFd> create();

  // Makes the counter readable; thread-safe. A saturated counter is already a pending wake.
  Result<void> wake() const;
  // Reads the counter back to zero.
  void drain() const;
  int get() const { return fd_.get(); }

 private:
  explicit WakeFd(Fd fd) : fd_(std::move(fd)) {}
  Fd fd_;
};

// An epoll instance (close-on-exec) that watches `wake` for input, with `wake`'s descriptor as
// its event data.
Result<Fd> epoll_watching(const WakeFd& wake);

}  // namespace vara
