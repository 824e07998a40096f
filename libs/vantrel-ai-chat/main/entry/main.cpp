// The program's entry. It owns, for its whole run, the crash-reporting guard, the platform and
// the App, and nothing else:
//   1. logging; 2. crash reporting; 3. the Linux platform ("Failed to launch: <error>" on
//   standard error and exit code 1 when it cannot be made: no display, the X server refuses, no
//   GPU); 4. the App, with SIGTERM and SIGINT as the Quit action; 5. the loop, whose
//   finished-launching callback runs app_init before the first event; 6. the App and then the
//   platform are released; 7. crash reporting is closed (at most 2 seconds); exit code 0.
// The program reads no command-line arguments.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "dore-app-runner/runner/quit_signals.h"
#include "dore-app-runner/runner/run_app.h"
#include "dore-linux/platform/linux_platform.h"
#include "vantrel-ai-chat/main/app_init/app_init.h"
#include "vantrel-ai-chat/main/startup_profile/startup_profile.h"
#include "xapp/xaction/xaction.h"
#include "xcrash-reporter/reporter/crash_reporter.h"
#include "xlog/log/log.h"

namespace {

// With profiling on, the main thread's time in the GL driver's set-up (the device with its
// shader programs, and each window's renderer) is printed apart from the rest of start-up.
void time_gpu_set_up(dore_linux::LinuxPlatformOptions& options) {
  options.create_gpu_device = [create = options.create_gpu_device](void* connection, int screen) {
    double start = vantrel_ai_chat::startup_profile::thread_cpu_ms();
    auto device = create(connection, screen);
    std::printf("gpu device set-up: %.3f ms\n", vantrel_ai_chat::startup_profile::thread_cpu_ms() - start);
    std::fflush(stdout);
    return device;
  };
  options.create_window_renderer = [create = options.create_window_renderer](
                                       std::shared_ptr<dore_linux::GpuDevice> device,
                                       const dore_linux::X11WindowTarget& target) {
    double start = vantrel_ai_chat::startup_profile::thread_cpu_ms();
    auto renderer = create(std::move(device), target);
    std::printf("window renderer set-up: %.3f ms\n", vantrel_ai_chat::startup_profile::thread_cpu_ms() - start);
    std::fflush(stdout);
    return renderer;
  };
}

}  // namespace

int main() {
  // Before any thread starts, so that every thread inherits the mask.
  auto quit_signals = dore_app_runner::QuitSignals::block();
  xlog::init();
  xcrash_reporter::Guard crash_reporting = xcrash_reporter::init();

  dore_linux::LinuxPlatformOptions options;
  if (vantrel_ai_chat::startup_profile::enabled()) time_gpu_set_up(options);
  auto created = dore_linux::LinuxPlatform::create(std::move(options));
  if (!created) {
    // X11 has no system-modal message box: the reason goes to standard error.
    std::fprintf(stderr, "Failed to launch: %s\n", created.error().message().c_str());
    return 1;
  }
  std::shared_ptr<dore_linux::LinuxPlatform> platform = std::move(*created);

  std::shared_ptr<dore::App> app = dore_app_runner::create_app(platform);
  quit_signals.watch(platform->foreground_executor(), [weak = std::weak_ptr<dore::App>(app)] {
    auto app = weak.lock();
    // Once quitting has begun (a second signal while the quit observers run), nothing is left to do.
    if (!app || app->is_quitting()) return;
    app->enter([](dore::App& app) {
      if (!app.dispatch_global_action(xapp::action::Quit{})) app.platform().quit();
    });
  });
  dore_app_runner::run_app(platform, std::move(app), [](dore::App& app) { vantrel_ai_chat::app_init(app); });
  quit_signals.stop();

  platform.reset();
  crash_reporting.close();
  return 0;
}
