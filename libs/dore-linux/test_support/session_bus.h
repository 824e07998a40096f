// A private D-Bus session bus for tests: dbus-run-session over a configuration that starts no
// service on its own, so that only what the test starts answers on it; with gnome-keyring as its
// Secret Service when asked for (its keyrings in a directory of its own, unlocked). Stopped,
// with everything it started, when the handle goes.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <utility>

#include "dore-linux/test_support/process.h"

namespace dore_linux::test {

class SessionBus {
 public:
  // Fails the calling test when the bus cannot be started.
  static SessionBus start(bool with_keyring);
  SessionBus(SessionBus&& other) noexcept
      : directory_(std::exchange(other.directory_, {})),
        process_(std::exchange(other.process_, std::nullopt)),
        address_(std::move(other.address_)) {}
  ~SessionBus();

  const std::string& address() const { return address_; }

 private:
  SessionBus() = default;
  std::filesystem::path directory_;
  std::optional<BackgroundProcess> process_;
  std::string address_;
};

// The session bus of this test process, with gnome-keyring: started once and made the process's
// DBUS_SESSION_BUS_ADDRESS before anything talks to D-Bus (libsecret only knows that bus).
const SessionBus& keyring_session();

}  // namespace dore_linux::test
