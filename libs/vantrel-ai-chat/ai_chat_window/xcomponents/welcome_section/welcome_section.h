// The welcome page, shown when the window opens: the heading "Welcome to Vantrel AI Chat", whose
// bottom padding eases from 20 pixels to none over 500 ms (again on every click on the page), and
// the cards "Getting Started" (the links "Start Conversation", to the new-conversation page, and
// "Open Settings") and "Resources": the configured website (labelled with its domain), "View
// Blog" and "View Docs", each link only when the configuration gives its address, the card only
// when it gives one of them. A click on a resource link opens it with the system.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "dore/div/div.h"
#include "vantrel-ai-chat/app/app_config_state/app_config_state.h"
#include "vantrel-ai-chat/app/app_state/app_state.h"
#include "vantrel-ai-chat/vid_irid/ai_chat_window_state/ai_chat_window_state.h"

namespace vantrel_ai_chat::ai_chat_window {

inline constexpr std::chrono::milliseconds kWelcomeTextDuration{500};

// The heading's bottom padding at `elapsed` since the animation (re)started.
float welcome_text_bottom_padding(std::chrono::milliseconds elapsed);

// The host of a website's address (no scheme, user, port or path): the label of its link.
std::string website_domain(std::string_view address);
// The Resources card's text, one paragraph a link; none when no link has an address.
std::optional<std::string> resources_markdown(const app::AppConfigState& config);

dore::AnyElement welcome_section(dore::Div root, const dore::Entity<vid_irid::AIChatWindowState>& state,
                                 const dore::Entity<app::AppState>& app_state, dore::Window& window, dore::App& app);

}  // namespace vantrel_ai_chat::ai_chat_window
