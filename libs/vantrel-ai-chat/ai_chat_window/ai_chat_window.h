// AIChatWindow: the root view of the main window. Building it makes the window's state (the
// welcome page, the vertical layout, the saved sidebar width) and starts what the window needs
// loaded or kept fresh: the update check, the sidebar's previews, the bookmarks, the prompts, every
// provider's API key, the removal of temporary conversations left from an earlier run and the
// model-list refresh of OpenRouter, Ollama and LM Studio. While it lives it saves the window's
// placement on every bounds change, follows the system's light or dark appearance, shows a toast
// when the updater has a new version ready, and forgets the window in the application state
// (where start-up records it once it is open) when it closes.
//
// It lays the window out as the title bar on top, the conversation sidebar (a resizable panel at
// its saved width that the title bar folds away) beside the content area, and the toasts above
// everything; a drag of the sidebar's edge to 100 px or more stores the width. "ctrl-n"
// (`ai_chat_window::NewConversation`) anywhere in the window opens the new-conversation page.
#pragma once

#include <vector>

#include "dore/app/app.h"
#include "dore/element/any_element.h"
#include "dore/window/window.h"
#include "vantrel-ai-chat/app/app_state/app_state.h"
#include "vantrel-ai-chat/vid_irid/ai_chat_window_state/ai_chat_window_state.h"
#include "vantrel-ui/components/toaster/toast.h"

namespace vantrel_ai_chat::ai_chat_window {

struct AIChatWindow {
  std::vector<dore::Subscription> subscription_vec;
  dore::Entity<vid_irid::AIChatWindowState> ai_chat_window_state;
  dore::Entity<app::AppState> app_state;
  // The window's keyboard focus when no input holds it, so that "ctrl-n" and the menus' keys reach
  // their listeners; focused when the window opens.
  dore::FocusHandle focus_handle;
  // The toasts of the kit's styled set in the top right corner: the notice that an update is ready.
  dore::Entity<vantrel_ui::toaster::AppToaster> app_toaster;

  static dore::Entity<AIChatWindow> create(dore::Window& window, dore::App& app, dore::Entity<app::AppState> app_state);
  dore::AnyElement render(dore::Window& window, dore::Context<AIChatWindow>& cx);
};

}  // namespace vantrel_ai_chat::ai_chat_window
