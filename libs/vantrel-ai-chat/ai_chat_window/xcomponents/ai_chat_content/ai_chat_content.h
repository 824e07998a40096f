// The content area: the welcome page, the new-conversation page or the open conversation, as the
// window's content tab says. It keeps the message text area's renderer, which both input pages
// edit, so the typed text survives switching between them.
#pragma once

#include "dore/element/any_element.h"
#include "dore/window/window.h"
#include "vantrel-ai-chat/app/app_state/app_state.h"
#include "vantrel-ai-chat/vid_irid/ai_chat_window_state/ai_chat_window_state.h"

namespace vantrel_ai_chat::ai_chat_window {

dore::AnyElement ai_chat_content(const dore::Entity<vid_irid::AIChatWindowState>& state,
                                 const dore::Entity<app::AppState>& app_state, dore::Window& window, dore::App& app);

}  // namespace vantrel_ai_chat::ai_chat_window
