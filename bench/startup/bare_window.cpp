// The baseline of the start-up benchmark: the platform and an App with one window that draws one
// line of text, profiled the way the program is (VANTREL_PROFILE=1), quitting when the window
// closes or on SIGTERM.
#include <cstdio>

#include "dore-app-runner/runner/quit_signals.h"
#include "dore-app-runner/runner/run_app.h"
#include "dore-linux/platform/linux_platform.h"
#include "dore/div/div.h"
#include "dore/element/view.h"
#include "dore/span/span.h"
#include "dore/window/window.h"
#include "dore/window/window_options.h"
#include "vantrel-ai-chat/main/startup_profile/startup_profile.h"

namespace {

struct OneLine {
  dore::AnyElement render(dore::Window&, dore::Context<OneLine>&) {
    return dore::into_any_element(
        dore::div().size(900, 576).child(dore::Span(dore::SharedString::from_static("Vantrel AI Chat"))));
  }
};

}  // namespace

int main() {
  auto signals = dore_app_runner::QuitSignals::block();
  auto created = dore_linux::LinuxPlatform::create({});
  if (!created) {
    std::fprintf(stderr, "Failed to launch: %s\n", created.error().message().c_str());
    return 1;
  }
  std::shared_ptr<dore_linux::LinuxPlatform> platform = std::move(*created);
  signals.watch(platform->foreground_executor(), [raw = platform.get()] { raw->quit(); });
  dore_app_runner::run_app(platform, [](dore::App& app) {
    dore::WindowOptions options;
    options.title = "Bare window";
    options.window_bounds = dore::WindowBounds{
        dore::WindowBoundsKind::Windowed, {{dore::Pixels{0}, dore::Pixels{0}}, {dore::Pixels{900}, dore::Pixels{576}}}};
    auto window = app.open_window(dore::window_builder(options, [](dore::Window&, dore::App& app) {
      return dore::AnyView::from(app.new_entity<OneLine>(OneLine{}));
    }));
    if (window && vantrel_ai_chat::startup_profile::enabled()) {
      vantrel_ai_chat::startup_profile::print_at_first_frame(app, *window);
    }
  });
  signals.stop();
  return 0;
}
