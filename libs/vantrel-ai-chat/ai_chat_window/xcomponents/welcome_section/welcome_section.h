// The welcome page, shown when the window opens: the heading "Welcome to Vantrel AI Chat", whose
// bottom padding eases from 20 pixels to none over 500 ms (again on every click on the page), and
// the card "Getting Started" with the link "Start Conversation", which leads to the
// new-conversation page.
#pragma once

#include "dore/div/div.h"
#include "vantrel-ai-chat/app/app_state/app_state.h"
#include "vantrel-ai-chat/vid_irid/ai_chat_window_state/ai_chat_window_state.h"

namespace vantrel_ai_chat::ai_chat_window {

inline constexpr std::chrono::milliseconds kWelcomeTextDuration{500};

// The heading's bottom padding at `elapsed` since the animation (re)started.
float welcome_text_bottom_padding(std::chrono::milliseconds elapsed);

dore::AnyElement welcome_section(dore::Div root, const dore::Entity<vid_irid::AIChatWindowState>& state,
                                 const dore::Entity<app::AppState>& app_state, dore::Window& window, dore::App& app);

}  // namespace vantrel_ai_chat::ai_chat_window
