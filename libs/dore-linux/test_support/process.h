// Child processes for tests: real X clients (xdotool, xclip, setxkbmap), the X server and the
// session bus. Every child gets an argument vector (never a shell command line), its own process
// group, and is killed when the test binary dies, even by a crash.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dore_linux::test {

struct ProcessResult {
  int exit_code = -1;  // -1 when it died by a signal or did not start
  std::string out;
  std::string err;
};

// Runs `argv` to its end with `env` added to the environment, feeding it `input`.
ProcessResult run_process(const std::vector<std::string>& argv, const std::vector<std::string>& env = {},
                          std::string_view input = {});

// A child left running; stopped (its whole process group) when the handle goes.
class BackgroundProcess {
 public:
  // `output_fd` >= 0: the child's standard output goes to that descriptor; `quiet`: its output
  // (but for `output_fd`) and error output go nowhere; `keep_fds` stay open in the child.
  static std::optional<BackgroundProcess> start(const std::vector<std::string>& argv,
                                                const std::vector<std::string>& env = {}, int output_fd = -1,
                                                const std::vector<int>& keep_fds = {}, bool quiet = false);
  BackgroundProcess(BackgroundProcess&& other) noexcept;
  BackgroundProcess& operator=(BackgroundProcess&& other) noexcept;
  ~BackgroundProcess() { stop(); }

  pid_t pid() const { return pid_; }
  // Waits for the child to end by itself; its exit code, or none on timeout.
  std::optional<int> wait(std::chrono::milliseconds timeout);
  // Whether it has ended; reaps it then.
  bool has_exited();
  void stop();

 private:
  explicit BackgroundProcess(pid_t pid) : pid_(pid) {}
  pid_t pid_ = -1;
  std::optional<int> exit_code_;
};

// Reads one line from `fd` within `timeout`; none on end of file or timeout.
std::optional<std::string> read_line(int fd, std::chrono::milliseconds timeout);

}  // namespace dore_linux::test
