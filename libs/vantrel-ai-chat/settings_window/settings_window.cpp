/*
 * Opens the settings window, or brings the existing one to the front, so that the application has
 * one at a time. The handle in AppState is the shared record of it: open_settings_window checks
 * it, SettingsWindow::make sets it while the window is being built, and the close observer clears
 * it. The sidebar and the content meet through a single tab entity, and the view owns the
 * subscriptions that serve the window.
 */
#include "vantrel-ai-chat/settings_window/settings_window.h"

#include <algorithm>

#include "dore/div/div.h"
#include "dore/element/view.h"
#include "theme/theme/theme.h"
#include "vantrel-ai-chat/settings_window/xcomponents/settings_content/settings_content.h"
#include "vantrel-ai-chat/xapp/app_state/app_state_operations.h"
#include "vantrel-ui/components/window/window_root.h"
#include "vantrel-ui/theme_mode_state/theme_mode_state.h"
#include "xapp/app_release/app_release.h"
#include "xlog/log/log.h"

namespace vantrel_ai_chat::settings_window {

namespace {
// The target under which this file's log lines are written.
constexpr std::string_view kTarget = "vantrel_ai_chat::settings_window::settings_window";
}  // namespace

dore::WindowOptions settings_window_options(const std::shared_ptr<dore::PlatformDisplay>& primary_display) {
  const dore::Size<dore::Pixels> size{dore::Pixels{800}, dore::Pixels{500}};
  dore::Point<dore::Pixels> origin{dore::Pixels{0}, dore::Pixels{0}};
  if (primary_display) {
    dore::Point<dore::Pixels> center = primary_display->bounds().center();
    // On a 1920 x 1080 display at the origin this gives 960 - 400 = 560 and 540 - 250 = 290;
    // without a display the window starts at 0, 0.
    origin = {center.x - size.width * 0.5f, center.y - size.height * 0.5f};
  }
  dore::WindowOptions options;
  options.title = std::string(kSettingsWindowTitle);
  options.window_bounds = dore::WindowBounds{dore::WindowBoundsKind::Windowed, {origin, size}};
  options.is_focused = true;
  options.is_visible = true;
  options.is_movable = true;
  options.is_resizable = true;
  options.is_minimizable = true;
  options.is_movable_by_window_background = false;
  options.window_kind = dore::WindowKind::Normal;
  options.window_background = dore::WindowBackgroundAppearance::Opaque;
  return options;
}

// Runs as the window's root is built, from the builder in open_settings_window. It records the
// handle first, then creates the entities the view needs, and last the view itself.
dore::Entity<SettingsWindow> SettingsWindow::make(dore::Entity<app::AppState> app_state, dore::Window& window,
                                                  dore::App& app) {
  auto handle = window.handle();
  app.update(app_state, [&](app::AppState& state, auto&) { state.settings_window_handle = handle; });
  // Windows are told apart by their id: the root type of a handle taken while the window builds
  // is not yet the final one.
  auto tab = app.new_entity<SettingsContentTab>(SettingsContentTab::General);
  // The state and the sidebar hold the same tab entity, not copies of its value, so a tab set
  // through one is seen through the other.
  auto state = app.new_entity<SettingsWindowState>(SettingsWindowState{tab});
  xapp::read_prompt_vec_entity(app, app_state).detach();  // a failure is logged by the read
  auto sidebar = app.new_entity<SettingsSidebar>(
      SettingsSidebar{::xapp::app_release().version,
                      std::vector<SettingsContentTab>(kSettingsContentTabs.begin(), kSettingsContentTabs.end()), tab});

  std::vector<dore::Subscription> subscriptions;
  // A change of the system's appearance resolves the mode of an interface that follows the system.
  auto theme_modes = app_state.read(app).theme_mode_state_entity;
  subscriptions.push_back(window.observe_appearance([theme_modes](dore::Window& w, dore::App& a) {
    auto appearance = w.appearance();
    // Both dark appearances count as dark; anything else is passed on as light.
    bool is_dark = appearance == dore::WindowAppearance::Dark || appearance == dore::WindowAppearance::VibrantDark;
    vantrel_ui::set_platform_dark(a, theme_modes, is_dark);
    w.refresh();
    return true;
  }));
  subscriptions.push_back(app.on_window_closed([handle, app_state](dore::WindowLike& closed, dore::App& a) {
    auto closed_handle = closed.handle();
    // The observer hears of other windows closing too. With this window at id 5, the closing of id
    // 3 ends here, as does a missing handle on either side.
    if (!handle || !closed_handle || closed_handle->id != handle->id) return;
    a.update(app_state, [&](app::AppState& s, auto&) {
      // Compared again against the record, which may by now be empty or name another settings
      // window; clearing that one would let a second be opened beside it.
      if (s.settings_window_handle && s.settings_window_handle->id == handle->id) s.settings_window_handle.reset();
    });
  }));
  // The subscriptions move into the view, so they last as long as it does.
  return app.new_entity<SettingsWindow>(SettingsWindow{std::move(subscriptions), sidebar, state, app_state});
}

dore::AnyElement SettingsWindow::render(dore::Window&, dore::Context<SettingsWindow>& cx) {
  const theme::Theme& theme = theme::Theme::global(cx.app());
  dore::Div root = dore::div().flex().id("SettingsWindow").bg(theme.background_color());
  root.style().size.width = dore::Length::fraction_of(1.0f);
  root.style().size.height = dore::Length::fraction_of(1.0f);
  root.style().text.font_family = theme.font_family;
  // Read from the state on each render and handed to the content, the same entity the sidebar was
  // given.
  auto tab = settings_window_state.read(cx.app()).settings_content_tab_entity;
  return dore::into_any_element(std::move(root)
                                    .child(dore::AnyView::from(settings_sidebar_entity))
                                    .child(SettingsContent(app_state, std::move(tab))));
}

void open_settings_window(const dore::Entity<app::AppState>& app_state, dore::App& app) {
  auto handle = app_state.read(app).settings_window_handle;
  if (handle) {
    auto windows = app.windows();
    // A recorded handle does not prove the window still exists, so its id is looked up among the
    // windows now open.
    auto open = std::find_if(windows.begin(), windows.end(), [&](const auto& w) { return w.id == handle->id; });
    if (open != windows.end()) {
      // Activation runs after the current update instead of inside it. The closure copies the
      // handle because the local list of windows is gone by then, and a failure is logged without
      // opening another window.
      app.defer([handle = *open](dore::App& a) {
        auto activated = a.update_window(handle, [](dore::WindowLike& window, dore::App&) { window.activate(); });
        if (!activated) XLOG_ERROR(kTarget, "{}", activated.error().chain());
      });
      return;
    }
    // The recorded window is gone without its close reaching us: forget it and open anew.
    XLOG_DEBUG(kTarget, "settings window is released, opening a new one");
    // Cleared before the new attempt, so that a failure to open does not leave the old handle on
    // record.
    app.update(app_state, [](app::AppState& s, auto&) { s.settings_window_handle.reset(); });
  }
  // The builder captures app_state by value, keeping its own entity handle for when the root is
  // built.
  auto opened = app.open_window(
      dore::window_builder(settings_window_options(app.platform().primary_display()),
                           vantrel_ui::window_root_builder([app_state](dore::Window& window, dore::App& a) {
                             return dore::AnyView::from(SettingsWindow::make(app_state, window, a));
                           })));
  if (!opened) {
    XLOG_ERROR(kTarget, "the settings window did not open: {}", opened.error().chain());
    // The caller is not told of the failure; the log line is the only sign of it.
    return;
  }
  // The handle with its root view's type, now that the window is built.
  app.update(app_state, [&](app::AppState& s, auto&) {
    // Replaces the handle that make recorded, and only if the record still names this window: if
    // it was cleared or changed meanwhile, it is left as it is.
    if (s.settings_window_handle && s.settings_window_handle->id == opened->id) s.settings_window_handle = *opened;
  });
}

}  // namespace vantrel_ai_chat::settings_window
