/*
 * Checks descriptor ownership by asking the kernel whether a number is still open after a move, a
 * replacement or a release. The wake-up test waits with a zero timeout, so it sees readiness at
 * that moment and does not block.
 */
#include "vara/fd/fd.h"

#include <fcntl.h>
#include <sys/epoll.h>
#include <unistd.h>

#include <cerrno>

#include <gtest/gtest.h>

namespace vara {
namespace {

// EBADF alone means closed; another fcntl failure still counts as open.
bool is_open(int fd) { return ::fcntl(fd, F_GETFD) != -1 || errno != EBADF; }

TEST(Fd, ClosesWhatItHoldsWhenItGoesOrIsReplaced) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  {
    Fd read_end(fds[0]);
    Fd write_end(fds[1]);
    Fd moved = std::move(write_end);
    EXPECT_FALSE(write_end);
    EXPECT_EQ(moved.get(), fds[1]);
    read_end = std::move(moved);  // closes the read end, takes the write end
    EXPECT_FALSE(is_open(fds[0]));
    EXPECT_TRUE(is_open(fds[1]));
  }
  // The assignment left `moved` empty, so `read_end` alone closes this number at the end of the
  // scope.
  EXPECT_FALSE(is_open(fds[1]));
}

TEST(Fd, ReleaseGivesTheDescriptorUpOpen) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  Fd other(fds[1]);
  int released;
  {
    Fd fd(fds[0]);
    released = fd.release();
    EXPECT_FALSE(fd);
  }
  EXPECT_TRUE(is_open(released));
  ::close(released);
  EXPECT_FALSE(Fd(-5));
}

TEST(WakeFd, AWakeMakesTheWatchingEpollReturnUntilDrained) {
  auto wake = WakeFd::create();
  ASSERT_TRUE(wake) << wake.error().chain();
  auto epoll = epoll_watching(*wake);
  ASSERT_TRUE(epoll) << epoll.error().chain();
  epoll_event event{};
  EXPECT_EQ(::epoll_wait(epoll->get(), &event, 1, 0), 0);
  ASSERT_TRUE(wake->wake());
  // The second wake raises the count to 2, which the single drain below clears.
  ASSERT_TRUE(wake->wake());
  ASSERT_EQ(::epoll_wait(epoll->get(), &event, 1, 0), 1);
  EXPECT_EQ(event.data.fd, wake->get());
  wake->drain();
  EXPECT_EQ(::epoll_wait(epoll->get(), &event, 1, 0), 0);
}

TEST(ErrorFromErrno, NamesWhatFailedAndTheSystemsReason) {
  EXPECT_EQ(Error::from_errno("Opening the database", ENOENT).message(),
            "Opening the database: No such file or directory");
  // The one-argument form reads errno when called, so it is set just before.
  errno = EBADF;
  EXPECT_EQ(Error::from_errno("Watching a socket").message(), "Watching a socket: Bad file descriptor");
}

}  // namespace
}  // namespace vara
