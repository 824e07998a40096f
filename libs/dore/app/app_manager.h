// AppManager: creates the process's one App on the main thread, connects it to the platform
// (keyboard layout changes, quitting when the last window closes, shutdown when the loop ends)
// and runs the platform's loop with the application's initialisation routine.
#pragma once

#include <memory>

#include "dore/app/app.h"
#include "dore/platform/platform.h"

namespace dore {

class AppManager {
 public:
  // Runs until the platform's loop ends; the App is released when this returns.
  static void run(std::shared_ptr<Platform> platform, UniqueFunction<void(App&)> on_finish_launching);
  // Creates the App and registers its platform callbacks, without running the loop.
  static std::shared_ptr<App> create(std::shared_ptr<Platform> platform);
};

}  // namespace dore
