/*
 * Carries out the application actions. Closing and the About prompt go through on_active_window,
 * while quitting goes straight to the platform.
 */
#include "xapp/xaction/xaction.h"

#include <array>
#include <string>

#include "dore/prompt/window_prompt.h"
#include "dore/window/window.h"
#include "xapp/app_release/app_release.h"
#include "xlog/log/log.h"

namespace xapp {

namespace {

constexpr std::string_view kTarget = "xapp::xaction";

template <typename F>
void on_active_window(dore::App& app, F f) {
  auto active = app.platform().active_window();
  // Having no active window is a normal case and is not logged, unlike a handle whose window is
  // gone.
  if (!active) return;
  auto updated = app.update_window(*active, f);
  if (!updated) XLOG_ERROR(kTarget, "{}", updated.error().message());
}

}  // namespace

void close_window(dore::App& app) {
  XLOG_DEBUG(kTarget, "close window");
  on_active_window(app, [](dore::WindowLike& window, dore::App&) { window.remove_window(); });
}

// Needs no active window.
void quit(dore::App& app) {
  XLOG_DEBUG(kTarget, "quit");
  app.platform().quit();
}

void about(dore::App& app) {
  XLOG_DEBUG(kTarget, "about");
  const AppRelease& release = app.global<AppRelease>();
  std::string message = about_message(release);
  std::string detail = release.description.str();
  // Captures the texts by reference, so it relies on update_window running it before returning.
  on_active_window(app, [&](dore::WindowLike& window, dore::App& a) {
    auto* drawn = dynamic_cast<dore::Window*>(&window);
    // A WindowLike that is not a dore::Window gets no prompt.
    if (!drawn) return;
    static const std::array<std::string, 1> answers = {"OK"};
    // The answer is not awaited: the prompt only informs.
    (void)dore::prompt(*drawn, a, dore::PromptLevel::Info, message, detail, answers);
  });
}

}  // namespace xapp
