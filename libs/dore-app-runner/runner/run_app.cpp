/*
 * Starts the App inside the platform's launch callback and keeps it alive until the platform's
 * loop returns.
 */
#include "dore-app-runner/runner/run_app.h"

#include "dore/app/app_manager.h"
#include "vara/panic/panic.h"

namespace dore_app_runner {

std::shared_ptr<dore::App> create_app(const std::shared_ptr<dore::Platform>& platform) {
  return dore::AppManager::create(platform);
}

void run_app(std::shared_ptr<dore::Platform> platform, AppInit app_init) {
  // `platform` is copied, not moved, because `create_app` reads it in the same argument list.
  run_app(platform, create_app(platform), std::move(app_init));
}

void run_app(std::shared_ptr<dore::Platform> platform, std::shared_ptr<dore::App> app, AppInit app_init) {
  platform->run([handle = app, init = std::move(app_init)]() mutable {
    // An emptied handle marks that the callback has already run.
    if (!handle) vara::panic("the finished-launching callback ran twice");
    handle->enter([&](dore::App& app) { init(app); });
    handle.reset();
    init = {};
  });
  app.reset();
}

}  // namespace dore_app_runner
