// An App with the updater installed over real parts: the async runtime, the program's HTTP
// client, a loopback server as release endpoint and archive host, a signing key of the test's
// own, and temporary folders for the cache and the installed program. The test dispatcher's
// clock moves only when the test moves it.
//
//   UpdaterFixture f;
//   f.publish("0.14.0", program_archive("0.14.0"));
//   ASSERT_TRUE(f.run_check());
//   EXPECT_EQ(f.statuses, (std::vector<std::string>{"Downloading", "Installing", "Updated 0.14.0"}));
#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "dore/app/app.h"
#include "dore/test_support/test_platform.h"
#include "http-client/test_support/loopback_server.h"
#include "vara/test_support/temp_dir.h"
#include "xupdate/test_support/update_archive.h"
#include "xupdate/update_manager/update_manager.h"

namespace xupdate::test {

struct FixtureOptions {
  xapp::ReleaseChannel channel = xapp::ReleaseChannel::Stable;
  std::string version = "0.13.0";
  // An installed folder with the install marker and the program; without it, a build tree.
  bool installed = true;
  // The release origin; the loopback server's when empty.
  std::string origin;
  std::uint64_t archive_limit = std::uint64_t{512} << 20;
};

class UpdaterFixture {
 public:
  explicit UpdaterFixture(FixtureOptions options = {});
  ~UpdaterFixture();

  // The release endpoint answers `version` with the archive at /files/<version>.tar.gz, which
  // is served with its signature (a bad one when `signature` is given).
  void publish(const std::string& version, std::string archive, std::optional<std::string> signature = std::nullopt);
  // The release endpoint's raw answer.
  void answer_release(std::string body, int status = 200);

  // Runs one check to its end; false when it did not end in time.
  bool run_check(UpdateCheck mode = UpdateCheck::Automatic);
  // Moves the virtual clock and runs what came due.
  void advance(std::chrono::seconds by);
  template <typename Done>
  bool pump_until(Done done, std::chrono::milliseconds limit = std::chrono::seconds(20));

  // "Idle", "Downloading", "Installing", "Updated <version>" or "Failed <message>".
  std::string status();
  int release_requests() const;
  const UpdateManager& manager() const { return app->global<UpdateManager>(); }

  std::filesystem::path installed_dir() const { return dir.path() / "opt" / "vantrel-ai-chat"; }
  std::filesystem::path update_dir() const { return dir.path() / "cache" / "vantrel-ai-chat" / "update"; }
  std::filesystem::path program() const { return installed_dir() / "vantrel-ai-chat"; }

  vara::test::TempDir dir;
  http_client::test::LoopbackServer server;
  SigningKey key;
  std::shared_ptr<dore::test::TestPlatform> platform;
  std::shared_ptr<dore::App> app;
  std::optional<dore::Entity<UpdateState>> state;
  // The status at each notification of the state, in order.
  std::vector<std::string> statuses;
  UpdateConfig config;

 private:
  std::optional<dore::Subscription> observer_;
};

template <typename Done>
bool UpdaterFixture::pump_until(Done done, std::chrono::milliseconds limit) {
  auto give_up = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > give_up) return false;
    platform->dispatcher().run_until_parked();
    std::this_thread::sleep_for(std::chrono::microseconds(100));
  }
  return true;
}

// The status as the fixture writes it.
std::string status_text(const UpdateStatus& status);

}  // namespace xupdate::test
