/*
 * Starts one Xvfb per process on first use and keeps it until exit. `instance` calls
 * `start_server` once, which blocks until the server reports its display number through a pipe.
 */
#include "dore-linux/test_support/xvfb.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <optional>

#include "dore-linux/test_support/process.h"
#include "vara/panic/panic.h"

namespace dore_linux::test {

namespace {

std::optional<BackgroundProcess>& server_process() {
  static std::optional<BackgroundProcess> process;
  return process;
}

std::string start_server() {
  int ready[2];
  if (pipe2(ready, O_CLOEXEC) != 0) vara::panic("Xvfb: no pipe");
  // -displayfd: Xvfb takes the first free display and writes its number once it accepts clients.
  auto process = BackgroundProcess::start({"Xvfb", "-displayfd", std::to_string(ready[1]), "-screen", "0",
                                           "1280x1024x24", "-nolisten", "tcp", "-noreset", "+extension", "RANDR"},
                                          {}, -1, {ready[1]}, true);
  ::close(ready[1]);
  if (!process) vara::panic("Xvfb could not be started");
  // The parent's write end is closed by now, so an Xvfb that dies early ends the read at once.
  auto number = read_line(ready[0], std::chrono::seconds(20));
  ::close(ready[0]);
  if (!number || number->empty()) vara::panic("Xvfb did not report a display");
  // This first call constructs the static before the exit handler is registered, so the handler
  // runs before the static is destroyed.
  server_process() = std::move(process);
  std::atexit([] { server_process().reset(); });
  // A reported "99" becomes ":99".
  return ":" + *number;
}

}  // namespace

const XvfbServer& XvfbServer::instance() {
  static const XvfbServer server = [] {
    XvfbServer s;
    s.display_ = start_server();
    return s;
  }();
  return server;
}

}  // namespace dore_linux::test
