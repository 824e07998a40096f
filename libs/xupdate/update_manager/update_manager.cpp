/*
 * Runs update checks as coroutines that alternate between the App's main thread and the async
 * runtime, and hands a finished update to the helper at quit. The loop from start() fills the
 * check slot, check() wraps run_check(), empties the slot and turns an error into a status. Copies
 * of CheckContext share one slot, config and session through pointers, so the loop, a running
 * check, the quit observer and restart() see the same state. The session's `ready` is set only
 * after the install step succeeded, and the hand-over rests on it.
 */
#include "xupdate/update_manager/update_manager.h"

#include <system_error>
#include <utility>

#include "xlog/log/log.h"
#include "xruntime-app/async_runtime/async_runtime.h"
#include "xupdate/folder/folder.h"
#include "xupdate/install/install.h"
#include "xupdate/signature/signature.h"
#include "xupdate/update_dir/update_dir.h"
#include "xupdate/xrequest_release/xrequest_release.h"
#include "xupdate/xrequest_update_file/xrequest_update_file.h"
#include "xupdate/xspawn_update_helper_on_quit/xspawn_update_helper_on_quit.h"

namespace xupdate {

namespace {

constexpr std::string_view kTarget = "xupdate::update_manager";

// What a check reads of the state when it starts, and holds until it ends.
struct Snapshot {
  std::string app_id;
  // Put back by settle() when the check finds nothing to fetch.
  UpdateStatus previous;
  // The version a release must be newer than: the one this run installed, else the running one.
  SemanticVersion current;
  xapp::ReleaseChannel channel;
};

Snapshot snapshot_of(const UpdateState& state) {
  const auto* updated = std::get_if<UpdateStatus::Updated>(&state.status.value);
  return Snapshot{state.app_id.str(), state.status, updated ? updated->version : state.version, state.release_channel};
}

void set_status(dore::App& app, const dore::Entity<UpdateState>& entity, UpdateStatus status) {
  app.update(entity, [&](UpdateState& state, dore::Context<UpdateState>& cx) {
    state.status = std::move(status);
    cx.notify();
  });
}

// No update to fetch: an installed update stays as it is, without a notification; anything else
// becomes Idle, notified even when it was Idle.
void settle(dore::App& app, const dore::Entity<UpdateState>& entity, const UpdateStatus& previous) {
  if (std::holds_alternative<UpdateStatus::Updated>(previous.value)) {
    app.update(entity, [&](UpdateState& state, dore::Context<UpdateState>&) { state.status = previous; });
    return;
  }
  set_status(app, entity, UpdateStatus{UpdateStatus::Idle{}});
}

// Steps on the runtime: an empty update folder, then the signature and the archive.
scheduler::Task<vara::Result<DownloadedArchive>> download(std::shared_ptr<http_client::HttpClient> client,
                                                          Release release, std::filesystem::path folder,
                                                          std::uint64_t limit) {
  // Emptying comes before the requests: if it fails, neither signature nor archive is asked for.
  auto made = update_dir(folder);
  auto dir = CO_TRY(std::move(made));
  auto path = xupdate_file_path(dir, release.app_version);
  co_return co_await xrequest_update_file(std::move(client), std::move(release), std::move(path), limit);
}

// Takes the request by value, so that it lives in the coroutine's frame while the runtime works on
// it.
scheduler::Task<vara::Result<std::filesystem::path>> install_on_runtime(InstallRequest request) {
  co_return install(request);
}

// Each CO_TRY ends the check with its error, which check() logs and turns into a status. Nothing
// is rolled back here: downloaded files stay until the next download empties the folder.
scheduler::Task<vara::Result<void>> run_check(dore::AsyncApp cx, CheckContext c) {
  // Stays valid across the awaits, because `c` lives in this frame and shares ownership of the
  // config.
  const UpdateConfig& config = *c.config;
  auto taken = cx.update([&](dore::App& app) { return snapshot_of(c.update_state.read(app)); });
  const Snapshot snapshot = CO_TRY(std::move(taken));

  ReleaseQuery query{config.release_origin, snapshot.app_id,    std::string(xapp::channel_text(snapshot.channel)),
                     config.target.os,      config.target.arch, std::nullopt};
  auto requested = cx.update(
      [&](dore::App& app) { return xruntime_app::spawn_on_runtime(app, xrequest_release(c.http_client, query)); });
  auto request = CO_TRY(std::move(requested));
  auto answered = co_await request;
  const Release release = CO_TRY(std::move(answered));
  const std::string version = release.app_version.text();

  // Equal and older releases stop here. 0.14.0-beta.1 is newer than 0.13.0 but older than 0.14.0,
  // and a build suffix counts as well: 0.13.0+1 is newer than 0.13.0.
  if (release.app_version <= snapshot.current) {
    XLOG_DEBUG(kTarget, "app latest, app_version={}, release_app_version={}", snapshot.current.text(), version);
    CO_TRY(cx.update([&](dore::App& app) { settle(app, c.update_state, snapshot.previous); }));
    co_return vara::Result<void>();
  }
  if (!is_updatable_install(config.installed_dir())) {
    // The build tree, or a folder this user cannot replace: the release is only reported.
    if (c.session->reported != release.app_version) {
      // An empty `reported` differs from any version, so the first find is logged. Once 0.14.0 is
      // recorded, later checks stay quiet until, say, 0.15.0 appears.
      XLOG_ERROR(kTarget, "update available, release_app_version={}", version);
      c.session->reported = release.app_version;
    }
    CO_TRY(cx.update([&](dore::App& app) { settle(app, c.update_state, snapshot.previous); }));
    co_return vara::Result<void>();
  }
  // Tested before the status changes and before `ready` is dropped, so a url elsewhere costs an
  // already unpacked update nothing.
  CO_TRY(check_release_origin(release.url, config.release_origin));

  XLOG_DEBUG(kTarget, "downloading, release_app_version={}", version);
  // The update folder is emptied next: whatever this run had unpacked before is gone.
  c.session->ready.reset();
  // From here until the install step succeeds the session has no ready update, so quitting
  // meanwhile starts no helper.
  CO_TRY(cx.update([&](dore::App& app) { set_status(app, c.update_state, {UpdateStatus::Downloading{}}); }));
  auto downloading = cx.update([&](dore::App& app) {
    return xruntime_app::spawn_on_runtime(app,
                                          download(c.http_client, release, config.update_dir, config.archive_limit));
  });
  auto download_task = CO_TRY(std::move(downloading));
  auto downloaded = co_await download_task;
  DownloadedArchive archive = CO_TRY(std::move(downloaded));

  XLOG_DEBUG(kTarget, "installing, release_app_version={}", version);
  CO_TRY(cx.update([&](dore::App& app) { set_status(app, c.update_state, {UpdateStatus::Installing{}}); }));
  // The signature is checked in this step and not during the download, so a bad one fails after
  // Installing was shown. The last field is the file name of the running executable, which the
  // archive has to contain.
  InstallRequest install_request{std::move(archive), release.app_version, config.update_dir, config.public_key,
                                 config.executable.filename().string()};
  auto installing = cx.update([&](dore::App& app) {
    return xruntime_app::spawn_on_runtime(app, install_on_runtime(std::move(install_request)));
  });
  auto install_task = CO_TRY(std::move(installing));
  auto installed = co_await install_task;
  std::filesystem::path staged = CO_TRY(std::move(installed));

  // Filled before the status is set, so whoever reacts to Updated by calling restart() already
  // finds the update ready.
  c.session->ready = ReadyUpdate{release.app_version, std::move(staged)};
  XLOG_DEBUG(kTarget, "updated, release_app_version={}", version);
  CO_TRY(cx.update(
      [&](dore::App& app) { set_status(app, c.update_state, {UpdateStatus::Updated{release.app_version}}); }));
  co_return vara::Result<void>();
}

// A pass every interval; a pass that finds a check still running starts none.
scheduler::Task<void> check_loop(dore::AsyncApp cx, std::chrono::seconds interval, CheckContext c) {
  for (;;) {
    auto passed = cx.update([&](dore::App& app) {
      if (c.current_check->task) return;
      XLOG_DEBUG(kTarget, "update_check={}", check_text(UpdateCheck::Automatic));
      // The copied context shares the slot, so check() empties the very one tested above. The
      // lambda is not a coroutine itself; it passes a copy on, and the check does not depend on
      // the closure's lifetime.
      c.current_check->task.emplace(app.spawn([c](dore::AsyncApp check_cx) {
        return UpdateManager::check(std::move(check_cx), c, UpdateCheck::Automatic);
      }));
    });
    (void)xlog::log_err(std::move(passed));
    // Counts from the end of the pass, not of the check. A check that outlasts the interval makes
    // passes go by idle, and the first pass after its end starts the next one.
    co_await cx.background_executor().timer(interval);
  }
}

}  // namespace

std::string_view check_text(UpdateCheck check) { return check == UpdateCheck::Automatic ? "Automatic" : "Manual"; }

UpdateConfig UpdateConfig::of_build(UpdateTarget target) {
  UpdateConfig config;
  config.release_origin = VANTREL_RELEASE_ORIGIN;
  while (config.release_origin.ends_with('/')) config.release_origin.pop_back();
  // The build refuses a key setting that is not 32 bytes of hex.
  if (auto key = from_hex(VANTREL_UPDATE_PUBLIC_KEY); key && key->size() == kPublicKeySize) config.public_key = *key;
  config.target = std::move(target);
  // Without a cache folder the path stays empty, which turns checks off.
  config.update_dir = default_update_dir(xdirs::process_environment()).value_or(std::filesystem::path());
  std::error_code error;
  // Linux resolves this link to the real binary, so a start through a symlink still yields the
  // installed folder. On failure the path is empty.
  config.executable = std::filesystem::read_symlink("/proc/self/exe", error);
  return config;
}

scheduler::Task<void> UpdateManager::start(dore::App& app) {
  const UpdateManager& manager = app.global<UpdateManager>();
  if (!manager.context_.config->checks_enabled()) return scheduler::Task<void>::ready();
  return app.spawn([interval = manager.check_interval_, c = manager.context_](dore::AsyncApp cx) {
    return check_loop(std::move(cx), interval, c);
  });
}

scheduler::Task<void> UpdateManager::check(dore::AsyncApp cx, CheckContext context, UpdateCheck mode) {
  auto result = co_await run_check(cx, context);
  // The slot may hold the task that is running this very function, so it is detached before the
  // slot is cleared. For a check spawned outside the loop the slot can be empty.
  if (context.current_check->task) std::move(*context.current_check->task).detach();
  context.current_check->task.reset();
  // On success run_check() has already set the final status.
  if (result) co_return;
  const std::string message = result.error().message();
  // The status set below replaces an Updated one too, after which the running version counts
  // again. The session is left alone: if only the release request failed, an earlier update stays
  // ready for the hand-over.
  XLOG_ERROR(kTarget, "update, error={}", message);
  (void)cx.update([&](dore::App& app) {
    set_status(app, context.update_state,
               mode == UpdateCheck::Manual ? UpdateStatus{UpdateStatus::Failed{vara::SharedString(message)}}
                                           : UpdateStatus{UpdateStatus::Idle{}});
  });
}

void init(dore::App& app, dore::Entity<UpdateState> update_state, std::shared_ptr<http_client::HttpClient> http_client,
          UpdateConfig config) {
  XLOG_DEBUG("xupdate::init", "xupdate::init");
  // Read before `update_state` is moved into the context, and read once: a later change of channel
  // alters the next check's query but not the interval.
  auto interval = update_state.read(app).release_channel == xapp::ReleaseChannel::Beta ? UpdateManager::kBetaInterval
                                                                                       : UpdateManager::kStableInterval;
  UpdateManager manager(
      CheckContext{std::move(http_client), std::move(update_state), std::make_shared<CheckSlot>(),
                   std::make_shared<const UpdateConfig>(std::move(config)), std::make_shared<UpdateSession>()},
      interval);
  // Reads the updater as it is at quit: the hand-over depends on what this run reached.
  manager.subscriptions_.push_back(app.on_app_quit([](dore::App& quitting) {
    // Looked up at quit rather than captured, because the manager is moved into the App after this
    // lambda is made.
    const auto* updater = quitting.try_global<UpdateManager>();
    if (!updater) return scheduler::Task<void>::ready();
    return xspawn_update_helper_on_quit(*updater->context().config, *updater->context().session);
  }));
  (void)app.insert_global(std::move(manager));
}

void restart(dore::App& app) {
  if (const auto* manager = app.try_global<UpdateManager>();
      manager && helper_command(*manager->context_.config, *manager->context_.session)) {
    // Set before quit(), since the quit observer builds the helper's command, including "--open",
    // from the session.
    manager->context_.session->open_after_quit = true;
    app.platform().quit();
    return;
  }
  // Also reached when an update is ready but cannot be handed over, for example with no helper in
  // the installed folder.
  app.platform().restart(std::nullopt);
}

}  // namespace xupdate
