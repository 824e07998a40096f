/*
 * Connects platform events to one App: each callback handed to the platform locks a weak reference
 * and goes through `enter`, so queued effects and pending windows are flushed before control
 * returns to the platform.
 */
#include "dore/app/app_manager.h"

namespace dore {

std::shared_ptr<App> AppManager::create(std::shared_ptr<Platform> platform) {
  if (!platform->foreground_executor().dispatcher().is_main_thread()) vara::panic("app should run on main thread");
  auto app = App::create(platform);
  // Weak, because the App shares ownership of the platform; strong captures in the platform's
  // callbacks would make the two keep each other alive.
  std::weak_ptr<App> weak = app;
  Platform* raw = platform.get();
  app->set_quit_on_last_window_closed([raw] { raw->quit(); });
  platform->on_keyboard_layout_change([weak] {
    if (auto app = weak.lock()) app->enter([](App& app) { app.keyboard_layout_changed(); });
  });
  platform->on_will_open_menu([weak] {
    if (auto app = weak.lock()) app->enter([](App& app) { app.will_open_menu(); });
  });
  platform->on_validate_menu_command([weak](const Action& action) {
    auto app = weak.lock();
    // With the App gone this answers false.
    return app && app->enter([&](App& app) { return app.validate_menu_command(action); });
  });
  platform->on_menu_action([weak](const Action& action) {
    if (auto app = weak.lock()) app->enter([&](App& app) { app.perform_menu_action(action); });
  });
  platform->on_quit([weak] {
    if (auto app = weak.lock()) app->enter([](App& app) { app.shutdown(); });
  });
  return app;
}

void AppManager::run(std::shared_ptr<Platform> platform, UniqueFunction<void(App&)> on_finish_launching) {
  // The strong reference that keeps the App alive while the loop runs, as the callbacks hold only
  // weak ones.
  auto app = create(platform);
  std::weak_ptr<App> weak = app;
  platform->run([weak, init = std::move(on_finish_launching)]() mutable {
    if (auto app = weak.lock()) app->enter([&](App& app) { init(app); });
  });
  app.reset();
}

}  // namespace dore
