// Runs the App over a platform until its loop ends:
//
//   dore_app_runner::run_app(platform, [](dore::App& app) { app_init(app); });
//
// or, to reach the App before the loop runs (to connect signals to it):
//
//   auto app = dore_app_runner::create_app(platform);
//   dore_app_runner::run_app(platform, std::move(app), app_init);
//
// The App is created through the AppManager (on the main thread, connected to the platform). The
// finished-launching callback handed to the platform's `run` is a one-shot closure holding one
// strong handle of the App: the platform calls it before it takes its first event, it enters the
// App, runs the initialisation routine once, and drops its handle. When the loop has ended (the
// platform's quit callback has shut the App down), `run_app` drops its own handle, so the App,
// its windows, entities and globals are released before it returns.
#pragma once

#include <memory>

#include "dore/app/app.h"
#include "dore/platform/platform.h"
#include "dore/subscription/unique_function.h"

namespace dore_app_runner {

using AppInit = dore::UniqueFunction<void(dore::App&)>;

// The App of `platform`, created through the AppManager.
std::shared_ptr<dore::App> create_app(const std::shared_ptr<dore::Platform>& platform);
// Runs the loop of `platform` over `app` (create_app's), then releases the App.
void run_app(std::shared_ptr<dore::Platform> platform, std::shared_ptr<dore::App> app, AppInit app_init);
// Both.
void run_app(std::shared_ptr<dore::Platform> platform, AppInit app_init);

}  // namespace dore_app_runner
