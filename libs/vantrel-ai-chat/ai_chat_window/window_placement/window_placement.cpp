/*
 * Turns the window's placement and the sidebar's width into plain configuration values and stores
 * them through update_app_config. On a bounds change the registered observer reads the platform
 * window's current bounds, converts them and stores them with the display's id. The sidebar path
 * is separate and also writes a width cell shared with its caller.
 */
#include "vantrel-ai-chat/ai_chat_window/window_placement/window_placement.h"

#include "xlog/log/log.h"

namespace vantrel_ai_chat::ai_chat_window {

namespace {

constexpr std::string_view kTarget = "vantrel_ai_chat::ai_chat_window::ai_chat_window";

}  // namespace

app::ConfigWindowBounds config_window_bounds(const dore::WindowBounds& bounds) {
  using Kind = app::ConfigWindowBounds::Kind;
  app::ConfigWindowBounds saved;
  // Any kind that is neither maximised nor full screen is stored as windowed.
  saved.type_ = bounds.kind == dore::WindowBoundsKind::Maximized    ? Kind::Maximized
                : bounds.kind == dore::WindowBoundsKind::Fullscreen ? Kind::Fullscreen
                                                                    : Kind::Windowed;
  saved.origin = {bounds.bounds.origin.x.value, bounds.bounds.origin.y.value};
  saved.size = {bounds.bounds.size.width.value, bounds.bounds.size.height.value};
  return saved;
}

bool save_main_window_bounds(dore::Window& window, dore::App& app, const dore::Entity<app::AppState>& app_state) {
  app::ConfigWindowBounds bounds = config_window_bounds(window.platform_window().window_bounds());
  // Stays empty when the platform window reports no display; the empty value is stored too and
  // replaces an id saved earlier.
  std::optional<std::uint32_t> display_id;
  if (auto display = window.platform_window().display()) display_id = display->value;
  XLOG_DEBUG(kTarget, "window_display_id={}", display_id ? fmt::format("Some({})", *display_id) : "None");
  if (bounds.type_ == app::ConfigWindowBounds::Kind::Maximized) {
    XLOG_DEBUG(kTarget, "window_bounds=Maximized({{ origin: ({}, {}), size: ({}, {}) }})", bounds.origin.x,
               bounds.origin.y, bounds.size.width, bounds.size.height);
  }
  // Bounds and display id change in one update, so the configuration does not pair new bounds with
  // an old display. The callback refers to locals of this function and must not be kept beyond the
  // call.
  app::update_app_config(app, app_state.read(app), [&](app::AppConfigState& config) {
    config.ai_chat_window_bounds = bounds;
    config.ai_chat_window_display_id = display_id;
  });
  return true;
}

dore::Subscription observe_main_window_bounds(dore::Window& window, dore::Entity<app::AppState> app_state) {
  // The listener holds its own app state handle, because it runs after this function has returned.
  return window.observe_bounds([app_state = std::move(app_state)](dore::Window& w, dore::App& app) {
    return save_main_window_bounds(w, app, app_state);
  });
}

void save_ai_chat_sidebar_width(dore::App& app, const dore::Entity<app::AppState>& app_state,
                                const std::shared_ptr<float>& sidebar_width, std::optional<float> panel_size) {
  if (!panel_size) return;
  XLOG_DEBUG(kTarget, "resizable_size={}", *panel_size);
  *sidebar_width = *panel_size;
  app::update_app_config(app, app_state.read(app),
                         [&](app::AppConfigState& config) { config.ai_chat_sidebar_width = *panel_size; });
}

}  // namespace vantrel_ai_chat::ai_chat_window
