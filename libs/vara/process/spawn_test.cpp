#include "vara/process/spawn.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <fstream>
#include <string>

#include "vara/test_support/temp_dir.h"

namespace vara {
namespace {

// The program blocks SIGINT and SIGTERM in all its threads and may ignore SIGPIPE: none of that
// reaches a program it starts, however it starts it.
TEST(SpawnProcess, AChildStartsWithNoSignalBlockedOrIgnored) {
  sigset_t quit, before;
  sigemptyset(&quit);
  sigaddset(&quit, SIGINT);
  sigaddset(&quit, SIGTERM);
  ASSERT_EQ(pthread_sigmask(SIG_BLOCK, &quit, &before), 0);
  struct sigaction ignore = {}, previous = {};
  ignore.sa_handler = SIG_IGN;
  ASSERT_EQ(sigaction(SIGPIPE, &ignore, &previous), 0);

  for (SpawnOptions options : {SpawnOptions{}, SpawnOptions{.search_path = true, .new_session = true}}) {
    test::TempDir dir;
    const std::string seen = dir.file("signals");
    auto pid = spawn_process(options.search_path ? "sh" : "/bin/sh",
                             {"sh", "-c", "grep -E '^Sig(Blk|Ign):' /proc/self/status > '" + seen + "'"}, options);
    ASSERT_TRUE(pid) << pid.error().chain();
    int status = 0;
    ASSERT_EQ(waitpid(*pid, &status, 0), *pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    std::ifstream text(seen);
    std::string blocked_line, ignored_line;
    ASSERT_TRUE(std::getline(text, blocked_line) && std::getline(text, ignored_line));
    EXPECT_EQ(blocked_line, "SigBlk:\t0000000000000000");
    // Bit n - 1 stands for signal n. The C library keeps its two internal signals (32 and 33)
    // ignored in a child of a program with threads; a program it starts sets its own.
    ASSERT_TRUE(ignored_line.starts_with("SigIgn:\t")) << ignored_line;
    EXPECT_EQ(std::stoull(ignored_line.substr(8), nullptr, 16) & 0x7fffffffu, 0u) << ignored_line;
  }

  sigaction(SIGPIPE, &previous, nullptr);
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
}

TEST(SpawnProcess, AProgramThatCannotStartSaysWhich) {
  auto pid = spawn_process("/nonexistent/program", {"program"});
  ASSERT_FALSE(pid);
  EXPECT_EQ(pid.error().message(), "Starting /nonexistent/program: No such file or directory");
}

}  // namespace
}  // namespace vara
