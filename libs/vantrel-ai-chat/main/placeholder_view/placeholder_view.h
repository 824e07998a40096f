// PlaceholderView: the main window's content until the chat window takes its place: the theme's
// background with the application's name in the middle, in the theme's font. Like the chat
// window, it holds the application state, which lives as long as the main window.
#pragma once

#include "dore/app/app.h"
#include "dore/element/any_element.h"
#include "dore/window/window.h"
#include "vantrel-ai-chat/app/app_state/app_state.h"

namespace vantrel_ai_chat {

struct PlaceholderView {
  dore::Entity<app::AppState> app_state;
  // Focused when the window opens, as the chat window focuses its input.
  dore::FocusHandle focus_handle;
  dore::AnyElement render(dore::Window& window, dore::Context<PlaceholderView>& cx);
};

}  // namespace vantrel_ai_chat
