// What the main window keeps across restarts: its placement (windowed, maximised or full screen
// with the restore bounds, and its display) each time its bounds change, and the sidebar's width
// each time the sidebar panel is resized. Both are written to the configuration at once; a failed
// save is logged and the values stay in memory for the next change to try again.
#pragma once

#include <memory>
#include <optional>

#include "dore/app/app.h"
#include "dore/window/window.h"
#include "vantrel-ai-chat/app/app_state/app_state.h"

namespace vantrel_ai_chat::ai_chat_window {

app::ConfigWindowBounds config_window_bounds(const dore::WindowBounds& bounds);

// The bounds observer: stores the platform window's bounds and display; true keeps it registered.
bool save_main_window_bounds(dore::Window& window, dore::App& app, const dore::Entity<app::AppState>& app_state);
// Registers it on the window.
dore::Subscription observe_main_window_bounds(dore::Window& window, dore::Entity<app::AppState> app_state);

// The sidebar resizer's listener, given the panel's stored size (none: nothing happens): the
// width cell takes it, for the next frame, and the configuration stores it.
void save_ai_chat_sidebar_width(dore::App& app, const dore::Entity<app::AppState>& app_state,
                                const std::shared_ptr<float>& sidebar_width, std::optional<float> panel_size);

}  // namespace vantrel_ai_chat::ai_chat_window
