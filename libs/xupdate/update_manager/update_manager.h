// UpdateManager: the App's global that keeps the installed program current. From the moment the
// main window starts it, a check runs at once and then every hour (every minute on the beta
// channel): it asks the release endpoint for the latest release and, when that is newer than
// the running version (or the version this run already installed), downloads its archive and
// signature, checks the signature, unpacks it into the update folder and sets `Updated`, which
// the update toast offers as a restart. When the program quits with an update ready, the quit
// observer hands over to the helper, which swaps the new folder in.
//
//   xupdate::init(app, update_state, http_client, xupdate::UpdateConfig::of_build({"linux", "x86_64"}));
//   xupdate::UpdateManager::start(app).detach();   // by the main window
//   xupdate::restart(app);                          // the update toast's click
//
// At most one check runs at a time. `UpdateState` is changed on the main thread only; the
// requests, the download, the signature check and the unpacking run on the async runtime. An
// installation that cannot be replaced (no install marker, or a folder this user may not write)
// only reports a newer release, once, and stays `Idle`. Without a release origin or a key no
// check runs.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "dore/app/app.h"
#include "dore/entity/entity.h"
#include "dore/subscription/subscription.h"
#include "http-client/http_client/http_client.h"
#include "scheduler/task/task.h"
#include "xupdate/update_manager/update_config.h"
#include "xupdate/update_state/update_state.h"

namespace xupdate {

enum class UpdateCheck : std::uint8_t { Automatic = 0, Manual = 1 };
// "Automatic", "Manual".
std::string_view check_text(UpdateCheck check);

// The task of the check in progress, if any; main thread only.
struct CheckSlot {
  std::optional<scheduler::Task<void>> task;
};

// Everything one check works with.
struct CheckContext {
  std::shared_ptr<http_client::HttpClient> http_client;
  dore::Entity<UpdateState> update_state;
  std::shared_ptr<CheckSlot> current_check;
  std::shared_ptr<const UpdateConfig> config;
  std::shared_ptr<UpdateSession> session;
};

class UpdateManager {
 public:
  static constexpr std::chrono::seconds kStableInterval{3600};
  static constexpr std::chrono::seconds kBetaInterval{60};

  // Starts the check loop, which runs until the App goes; a ready task when checks are disabled.
  static scheduler::Task<void> start(dore::App& app);
  // One check, with the frame around it: the slot is emptied at its end, and a failure is logged
  // ("update, error=") and turns the status into `Idle` (Automatic) or `Failed` (Manual).
  static scheduler::Task<void> check(dore::AsyncApp cx, CheckContext context, UpdateCheck mode);

  std::chrono::seconds check_interval() const { return check_interval_; }
  const CheckContext& context() const { return context_; }

 private:
  friend void init(dore::App&, dore::Entity<UpdateState>, std::shared_ptr<http_client::HttpClient>, UpdateConfig);
  friend void restart(dore::App&);
  UpdateManager(CheckContext context, std::chrono::seconds interval)
      : check_interval_(interval), context_(std::move(context)) {}

  std::vector<dore::Subscription> subscriptions_;
  std::chrono::seconds check_interval_;
  CheckContext context_;
};

// Installs the UpdateManager global and registers the hand-over on quit.
void init(dore::App& app, dore::Entity<UpdateState> update_state, std::shared_ptr<http_client::HttpClient> http_client,
          UpdateConfig config);

// The update toast's restart: with an update ready the program quits and the helper starts it
// again once the new folder is in place; otherwise the platform restarts the program as it is.
void restart(dore::App& app);

}  // namespace xupdate
