/*
 * Closes owned descriptors and builds the wake-up path between threads: an eventfd whose counter
 * turns readable on a wake, and an epoll instance that reports it.
 */
#include "vara/fd/fd.h"

#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>

namespace vara {

void Fd::reset(int fd) {
  // close(2) releases the descriptor even when it reports EINTR; retrying could close another's.
  if (fd_ >= 0) ::close(fd_);
  fd_ = fd < 0 ? -1 : fd;
}

Result<WakeFd> WakeFd::create() {
  Fd fd(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK));
  if (!fd) return fail(Error::from_errno("Creating the wake-up eventfd"));
  return WakeFd(std::move(fd));
}

Result<void> WakeFd::wake() const {
  const std::uint64_t one = 1;
  while (::write(fd_.get(), &one, sizeof one) < 0) {
    if (errno == EINTR) continue;
    if (errno == EAGAIN) return {};
    return fail(Error::from_errno("Writing the wake-up eventfd"));
  }
  return {};
}

void WakeFd::drain() const {
  std::uint64_t value;
  // One read takes the whole count, so several wakes collapse into one; with nothing pending it
  // fails with EAGAIN and the loop ends.
  while (::read(fd_.get(), &value, sizeof value) < 0 && errno == EINTR) {}
}

Result<Fd> epoll_watching(const WakeFd& wake) {
  Fd epoll(::epoll_create1(EPOLL_CLOEXEC));
  if (!epoll) return fail(Error::from_errno("Creating the epoll instance"));
  epoll_event event{};
  // Level-triggered, as EPOLLET is not set: waits keep returning until the counter is drained.
  event.events = EPOLLIN;
  event.data.fd = wake.get();
  if (::epoll_ctl(epoll.get(), EPOLL_CTL_ADD, wake.get(), &event) < 0) {
    return fail(Error::from_errno("Watching the wake-up eventfd"));
  }
  return epoll;
}

}  // namespace vara
