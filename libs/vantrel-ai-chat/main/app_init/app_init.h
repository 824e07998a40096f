// app_init: the program's start-up routine, the finished-launching callback of the entry point.
// It runs once, on the main thread, with the App entered, before the loop takes its first event,
// and creates in a fixed order everything the running program needs: the telemetry context, the
// shared HTTP client, the application state, the embedded fonts, the service libraries' globals,
// the async runtime, syntax highlighting, the theme, the database start-up (spawned, not awaited),
// the key bindings and menus, and last the main window. Everything it makes is owned by the App;
// it keeps nothing itself. Every failure is fatal, with the message of the step that failed.
//
// Each step is one line of `app_init` under its name. `AppInitOptions::on_step`, when set, is
// called after each step with that name: the start-up order test records what each step added.
#pragma once

#include <functional>
#include <string_view>

#include "dore/app/app.h"

namespace vantrel_ai_chat {

struct AppInitOptions {
  std::function<void(std::string_view step, dore::App& app)> on_step;
};

void app_init(dore::App& app, const AppInitOptions& options = {});

}  // namespace vantrel_ai_chat
