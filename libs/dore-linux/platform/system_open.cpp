/*
 * Decides which URLs may leave the program and starts other programs through one `spawn` helper.
 * `run_program` blocks until its child ends and turns the exit status into a result, while
 * `start_after_exit` reaps only a short-lived shell and leaves a background process polling. Both
 * wait for their direct child, so neither leaves a zombie behind.
 */
#include "dore-linux/platform/system_open.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "vara/process/spawn.h"

namespace dore_linux {

namespace {

vara::Result<pid_t> spawn(const std::string& program, const std::vector<std::string>& arguments) {
  // By convention the first argument is the program's own name.
  std::vector<std::string> argv = {program};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  return vara::spawn_process(program, argv, {.search_path = true});
}

}  // namespace

bool is_openable_url(std::string_view url) {
  std::size_t colon = url.find(':');
  if (colon == std::string_view::npos) return false;
  std::string scheme;
  for (char c : url.substr(0, colon)) scheme += static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  if (scheme == "mailto") return colon + 1 < url.size();
  if (scheme != "http" && scheme != "https") return false;
  // An authority must follow: "http:foo" names no place.
  return url.substr(colon + 1, 2) == "//" && url.size() > colon + 3;
}

vara::Result<void> run_program(const std::string& program, const std::vector<std::string>& arguments) {
  pid_t pid = TRY(spawn(program, arguments));
  int status = 0;
  // A signal can interrupt the wait before the child ends; only other errors are real failures.
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return vara::fail("Waiting for {}: {}", program, std::strerror(errno));
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return {};
  if (WIFEXITED(status)) return vara::fail("{} exited with status {}", program, WEXITSTATUS(status));
  return vara::fail("{} ended by signal {}", program, WTERMSIG(status));
}

vara::Result<void> start_after_exit(pid_t pid, const std::filesystem::path& binary) {
  // $1: the process to wait for, $2: the program to start once it is gone.
  static constexpr const char* kScript =
      "while kill -0 \"$1\" 2>/dev/null; do sleep 0.1; done; exec \"$2\" </dev/null >/dev/null 2>&1";
  // The helper's own child does the waiting, so that the helper can be reaped at once.
  pid_t helper =
      TRY(spawn("/bin/sh", {"-c", std::string("(") + kScript + ") &", "sh", std::to_string(pid), binary.string()}));
  // This status is the outer shell's: it says the background job was launched, not that `binary`
  // started.
  int status = 0;
  while (waitpid(helper, &status, 0) < 0) {
    if (errno != EINTR) return vara::fail("Waiting for the restart helper: {}", std::strerror(errno));
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return vara::fail("The restart helper failed");
  return {};
}

}  // namespace dore_linux
