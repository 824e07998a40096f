// The notice that an update is ready: each time the updater's state reports a new version as
// installed, the window's toaster gets a toast "Click to update to v<version>"; a click on it
// restarts the program through the updater, whose helper swaps the new version in once the program
// has ended and then starts it. A version is announced once, however often the state notifies
// while it stays the same.
#pragma once

#include "dore/app/app.h"
#include "vantrel-ui/components/toaster/toast.h"
#include "xupdate/update_state/update_state.h"

namespace vantrel_ui::toaster {

// The update notice for `version`, as `toast_app_update` adds it.
dore::Entity<Toast> update_toast(const xupdate::SemanticVersion& version, dore::App& app);

// Observes `update_state` for as long as the subscription is kept and the toaster lives.
dore::Subscription toast_app_update(const dore::Entity<xupdate::UpdateState>& update_state,
                                    dore::WeakEntity<AppToaster> toaster, dore::App& app);

}  // namespace vantrel_ui::toaster
