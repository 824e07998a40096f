/*
 * Runs a throwaway D-Bus session in a fresh temporary directory and hands out its address. `start`
 * writes the configuration, launches the script inside the bus and blocks until the script prints
 * one line, the address. The handle owns both the process and the directory, and the destructor
 * releases them in that order.
 */
#include "dore-linux/test_support/session_bus.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "vara/panic/panic.h"

namespace dore_linux::test {

namespace {

// The socket gets a generated name under /tmp, so its address is known only at run time and the
// script has to report it.
constexpr const char* kConfig = R"(<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:tmpdir=/tmp</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
)";

// Runs inside the bus: starts the keyring when asked ($1 = 1), waits until it answers, prints
// the bus's address and stays until stopped.
constexpr const char* kScript = R"(
if [ "$1" = 1 ]; then
  printf test-password | gnome-keyring-daemon --unlock --components=secrets --daemonize >/dev/null || exit 1
  tries=0
  until dbus-send --session --print-reply --dest=org.freedesktop.DBus / org.freedesktop.DBus.NameHasOwner \
        string:org.freedesktop.secrets 2>/dev/null | grep -q true; do
    tries=$((tries + 1)); [ "$tries" -gt 100 ] && exit 1; sleep 0.05
  done
fi
echo "$DBUS_SESSION_BUS_ADDRESS"
exec sleep 100000
)";

}  // namespace

SessionBus SessionBus::start(bool with_keyring) {
  SessionBus bus;
  char pattern[] = "/tmp/session-bus-XXXXXX";
  if (!mkdtemp(pattern)) vara::panic("No directory for the session bus");
  bus.directory_ = pattern;
  std::filesystem::create_directories(bus.directory_ / "data");
  std::filesystem::create_directories(bus.directory_ / "run");
  std::filesystem::permissions(bus.directory_ / "run", std::filesystem::perms::owner_all);
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // bus reads it.
  std::ofstream(bus.directory_ / "session.conf") << kConfig;
  int out[2];
  if (pipe2(out, O_CLOEXEC) != 0) vara::panic("No pipe for the session bus");
  std::string dir = bus.directory_.string();
  bus.process_ = BackgroundProcess::start(
      {"dbus-run-session", "--config-file=" + dir + "/session.conf", "--", "sh", "-c", kScript, "sh",
       with_keyring ? "1" : "0"},
      {"HOME=" + dir, "XDG_DATA_HOME=" + dir + "/data", "XDG_RUNTIME_DIR=" + dir + "/run"}, out[1], {}, true);
  ::close(out[1]);
  // With the parent's write end closed, a script that exits early gives end of file here instead
  // of using up the 20 seconds. The keyring loop sleeps at most 100 times 0.05 s, about 5 s, which
  // fits within that limit.
  auto address = read_line(out[0], std::chrono::seconds(20));
  ::close(out[0]);
  if (!bus.process_ || !address || address->empty()) vara::panic("The session bus did not start");
  bus.address_ = *address;
  return bus;
}

SessionBus::~SessionBus() {
  // The processes must stop before their home directory is deleted. A moved-from handle has
  // neither process nor directory, so it does nothing here.
  process_.reset();
  if (!directory_.empty()) {
    std::error_code ignored;
    std::filesystem::remove_all(directory_, ignored);
  }
}

const SessionBus& keyring_session() {
  static const SessionBus bus = [] {
    SessionBus started = SessionBus::start(true);
    setenv("DBUS_SESSION_BUS_ADDRESS", started.address().c_str(), 1);
    return started;
  }();
  return bus;
}

}  // namespace dore_linux::test
