// Toasts: the short notices a window shows in its corner. A `Toast` is an entity with a random id,
// the text it shows, an optional time-out and the name of its icon; a window's `Toaster` is an
// entity holding its toasts in the order they were added. Adding a toast with a time-out starts a
// main-thread timer that dismisses it when the time-out runs out; one without stays until it is
// dismissed. The styled views draw these records; nothing here draws.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "dore/app/app.h"
#include "vara/shared_string/shared_string.h"

namespace vantrel_ui {

struct Toast {
  std::string id;  // random, unique per toast
  vara::SharedString content;
  std::optional<std::chrono::milliseconds> timeout;
  // The icon's name in the tabler icon set ("x").
  std::optional<vara::SharedString> icon;
};

struct Toaster {
  std::vector<dore::Entity<Toast>> toasts;
};

// A toast with a new random id, no content, no time-out and no icon.
dore::Entity<Toast> new_toast(dore::App& app);

// Appends the toast and notifies the toaster; a time-out starts its dismissal timer.
void add_toast(dore::App& app, const dore::Entity<Toaster>& toaster, dore::Entity<Toast> toast);
// Removes the toast with this id, if it is still shown, and notifies the toaster.
void dismiss_toast(dore::App& app, const dore::Entity<Toaster>& toaster, const std::string& toast_id);

}  // namespace vantrel_ui
