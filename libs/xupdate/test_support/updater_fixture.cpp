/*
 * Builds an App whose updater talks to a loopback server and keeps its files in a temporary
 * folder, and drives it from the test's thread. The constructor prepares the installed folder, the
 * config and the state entity, and installs the updater last. What the server answers is set
 * through publish() and answer_release(); run_check() then spawns a check and pumps the dispatcher
 * until its task is ready. The update loop is not started here, so a test that wants it calls
 * UpdateManager::start() itself.
 */
#include "xupdate/test_support/updater_fixture.h"

#include <fstream>
#include <thread>

#include <fmt/format.h>

#include "http-client-default/http_client_default/default_http_client.h"
#include "xruntime-app/async_runtime/async_runtime.h"
#include "xupdate/folder/layout.h"
#include "xupdate/update_dir/update_dir.h"

namespace xupdate::test {

using http_client::test::Reply;

std::string status_text(const UpdateStatus& status) {
  struct Text {
    std::string operator()(const UpdateStatus::Idle&) const { return "Idle"; }
    std::string operator()(const UpdateStatus::Downloading&) const { return "Downloading"; }
    std::string operator()(const UpdateStatus::Installing&) const { return "Installing"; }
    std::string operator()(const UpdateStatus::Updated& updated) const { return "Updated " + updated.version.text(); }
    std::string operator()(const UpdateStatus::Failed& failed) const { return "Failed " + failed.message.str(); }
  };
  return std::visit(Text{}, status.value);
}

UpdaterFixture::UpdaterFixture(FixtureOptions options)
    : platform(std::make_shared<dore::test::TestPlatform>()), app(dore::App::create(platform)) {
  xruntime_app::init(*app);
  auto client =
      std::make_shared<http_client_default::DefaultHttpClient>(http_client_default::DefaultHttpClient::Options{
          "Vantrel-Test/1.0", std::chrono::seconds(60),
          [](std::string_view) -> std::optional<std::string> { return {}; }});
  if (options.installed) {
    std::filesystem::create_directories(installed_dir());
    std::ofstream(installed_dir() / kInstallMarker) << "";
    std::ofstream(program()) << "#!/bin/sh\nexit 0\n";
    std::filesystem::permissions(program(), std::filesystem::perms::owner_all);
  }
  std::string cache_home = (dir.path() / "cache").string();
  // Only XDG_CACHE_HOME is answered, so the update folder lies in the temporary folder and not in
  // the user's own cache. It has to agree with update_dir() in the header.
  auto update_folder = default_update_dir([&](std::string_view name) -> std::optional<std::string> {
    if (name == "XDG_CACHE_HOME") return cache_home;
    return std::nullopt;
  });
  // Trailing slashes are cut, so an origin of "/" becomes empty and turns checks off.
  config.release_origin = options.origin.empty() ? server.url("") : options.origin;
  while (config.release_origin.ends_with('/')) config.release_origin.pop_back();
  config.public_key = key.public_key();
  config.target = {"linux", "x86_64"};
  config.update_dir = update_folder.value_or(std::filesystem::path());
  config.executable = program();
  config.archive_limit = options.archive_limit;

  auto version = *SemanticVersion::parse(options.version);
  app->enter([&](dore::App& a) {
    state = a.new_entity<UpdateState>(UpdateState{vara::SharedString(kAppId), vara::SharedString("Vantrel AI Chat"),
                                                  UpdateStatus{}, version, options.channel});
    // Records notifications, not changes: settle() puts an Updated status back without notifying,
    // and such a check adds nothing to `statuses`.
    observer_ = a.observe(*state, [this](dore::Entity<UpdateState> entity, dore::App& a) {
      statuses.push_back(status_text(entity.read(a).status));
    });
    init(a, *state, client, config);
  });
}

// Shutting down runs the quit observer while the folders, the server and the key still exist,
// since members are destroyed after this body.
UpdaterFixture::~UpdaterFixture() { app->shutdown(); }

void UpdaterFixture::publish(const std::string& version, std::string archive, std::optional<std::string> signature) {
  std::string path = fmt::format("/files/{}.tar.gz", version);
  // Signed before the archive is moved into its reply below.
  if (!signature) signature = key.sign(archive);
  answer_release(fmt::format(R"({{"appVersion":"{}","url":"{}"}})", version, server.url(path)));
  server.reply(path, Reply::text(std::move(archive)));
  server.reply(path + ".sig", Reply::text(std::move(*signature)));
}

void UpdaterFixture::answer_release(std::string body, int status) {
  server.reply("/release", Reply::text(std::move(body), status));
}

// True means only that the check ended; a failed one ends too and shows in status() and the log.
// The task is kept here and not in the manager's slot.
bool UpdaterFixture::run_check(UpdateCheck mode) {
  std::optional<scheduler::Task<void>> check;
  app->enter([&](dore::App& a) {
    check.emplace(a.spawn([context = manager().context(), mode](dore::AsyncApp cx) {
      return UpdateManager::check(std::move(cx), context, mode);
    }));
  });
  return pump_until([&] { return check->is_ready(); });
}

void UpdaterFixture::advance(std::chrono::seconds by) {
  platform->dispatcher().advance_clock(by);
  platform->dispatcher().run_until_parked();
}

std::string UpdaterFixture::status() { return status_text(state->read(*app).status); }

int UpdaterFixture::release_requests() const {
  int count = 0;
  // The target includes the query, hence the prefix test. Archive and signature targets start with
  // "/files/" and do not count.
  for (const auto& request : server.requests()) count += request.target.starts_with("/release");
  return count;
}

}  // namespace xupdate::test
