#include "dore-linux/test_support/process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace dore_linux::test {

namespace {

// What the child execs, made before the fork: a child of a threaded process may call only
// async-signal-safe functions until it execs (an allocator lock another thread held at the fork
// stays held in the child, and the child would hang there).
struct ChildExec {
  ChildExec(const std::vector<std::string>& argv_in, const std::vector<std::string>& env_in) : argv(argv_in) {
    // The extra environment replaces the test's own entries of the same names.
    for (char** entry = environ; *entry; ++entry) {
      std::string_view current(*entry);
      const std::string_view name = current.substr(0, current.find('='));
      const bool replaced = std::any_of(env_in.begin(), env_in.end(), [&](const std::string& extra) {
        return extra.size() > name.size() && extra.compare(0, name.size(), name) == 0 && extra[name.size()] == '=';
      });
      if (!replaced) env.emplace_back(current);
    }
    env.insert(env.end(), env_in.begin(), env_in.end());
    for (std::string& arg : argv) args.push_back(arg.data());
    args.push_back(nullptr);
    for (std::string& entry : env) envp.push_back(entry.data());
    envp.push_back(nullptr);
  }
  std::vector<std::string> argv;
  std::vector<std::string> env;
  std::vector<char*> args;
  std::vector<char*> envp;
};

// In the child, between fork and exec: a process group of its own, death with the parent, then
// the program with its environment.
[[noreturn]] void exec_child(const ChildExec& exec, const std::vector<int>& keep_fds = {}) {
  // Nothing of the test's own descriptors leaks into the child (a pipe the test runner waits on).
  for (int fd = 3; fd < 1024; ++fd) {
    if (std::find(keep_fds.begin(), keep_fds.end(), fd) == keep_fds.end()) fcntl(fd, F_SETFD, FD_CLOEXEC);
  }
  setpgid(0, 0);
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  execvpe(exec.args[0], exec.args.data(), exec.envp.data());
  _exit(127);
}

int exit_code_of(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : -1; }

void drain(int fd, std::string& into) {
  char buffer[4096];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n > 0) {
      into.append(buffer, static_cast<std::size_t>(n));
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      return;
    }
  }
}

}  // namespace

ProcessResult run_process(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                          std::string_view input) {
  int in[2], out[2], err[2];
  if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0) return {};
  const ChildExec exec(argv, env);
  pid_t pid = fork();
  if (pid == 0) {
    dup2(in[0], 0);
    dup2(out[1], 1);
    dup2(err[1], 2);
    exec_child(exec);
  }
  ::close(in[0]);
  ::close(out[1]);
  ::close(err[1]);
  // The input is small; writing it first cannot fill the output pipes meanwhile.
  std::thread writer([fd = in[1], input] {
    std::size_t done = 0;
    while (done < input.size()) {
      ssize_t n = ::write(fd, input.data() + done, input.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    ::close(fd);
  });
  ProcessResult result;
  std::thread errors([&] { drain(err[0], result.err); });
  drain(out[0], result.out);
  errors.join();
  writer.join();
  ::close(out[0]);
  ::close(err[0]);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
  result.exit_code = exit_code_of(status);
  return result;
}

std::optional<BackgroundProcess> BackgroundProcess::start(const std::vector<std::string>& argv,
                                                          const std::vector<std::string>& env, int output_fd,
                                                          const std::vector<int>& keep_fds, bool quiet) {
  const ChildExec exec(argv, env);
  pid_t pid = fork();
  if (pid < 0) return std::nullopt;
  if (pid == 0) {
    if (output_fd >= 0) dup2(output_fd, 1);
    if (quiet) {
      int null = ::open("/dev/null", O_WRONLY);
      if (null >= 0) {
        if (output_fd < 0) dup2(null, 1);
        dup2(null, 2);
      }
    }
    for (int fd : keep_fds) fcntl(fd, F_SETFD, 0);
    exec_child(exec, keep_fds);
  }
  return BackgroundProcess(pid);
}

BackgroundProcess::BackgroundProcess(BackgroundProcess&& other) noexcept
    : pid_(std::exchange(other.pid_, -1)), exit_code_(other.exit_code_) {}

BackgroundProcess& BackgroundProcess::operator=(BackgroundProcess&& other) noexcept {
  if (this != &other) {
    stop();
    pid_ = std::exchange(other.pid_, -1);
    exit_code_ = other.exit_code_;
  }
  return *this;
}

std::optional<int> BackgroundProcess::wait(std::chrono::milliseconds timeout) {
  if (has_exited()) return exit_code_;
  // A pidfd becomes readable when the child ends.
  int pidfd = static_cast<int>(syscall(SYS_pidfd_open, pid_, 0));
  if (pidfd < 0) return std::nullopt;
  pollfd p{pidfd, POLLIN, 0};
  int ready;
  while ((ready = ::poll(&p, 1, static_cast<int>(timeout.count()))) < 0 && errno == EINTR) {}
  ::close(pidfd);
  if (ready <= 0) return std::nullopt;
  has_exited();
  return exit_code_;
}

bool BackgroundProcess::has_exited() {
  if (exit_code_) return true;
  if (pid_ < 0) return true;
  int status = 0;
  pid_t done = waitpid(pid_, &status, WNOHANG);
  if (done == pid_) {
    exit_code_ = exit_code_of(status);
    return true;
  }
  return done < 0;
}

void BackgroundProcess::stop() {
  if (pid_ < 0) return;
  if (!has_exited()) {
    kill(-pid_, SIGTERM);
    if (!wait(std::chrono::milliseconds(2000))) {
      kill(-pid_, SIGKILL);
      int status = 0;
      waitpid(pid_, &status, 0);
    }
  }
  // The rest of its group (daemons it started) goes too.
  kill(-pid_, SIGKILL);
  pid_ = -1;
}

std::optional<std::string> read_line(int fd, std::chrono::milliseconds timeout) {
  std::string line;
  auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return std::nullopt;
    pollfd p{fd, POLLIN, 0};
    int ready = ::poll(&p, 1, static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return std::nullopt;
    char c;
    ssize_t n = ::read(fd, &c, 1);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return std::nullopt;
    if (c == '\n') return line;
    line += c;
  }
}

}  // namespace dore_linux::test
