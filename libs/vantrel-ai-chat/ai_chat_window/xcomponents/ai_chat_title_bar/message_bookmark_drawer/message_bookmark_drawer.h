// The bookmarked messages: the bookmark button's tooltip text and the drawer that lists them,
// newest bookmark first, each as its Markdown text (plain, at most three lines, "…" after) with a
// copy button (the whole text) and a remove button ("Delete bookmark").
#pragma once

#include <cstddef>
#include <string>

#include "dore/app/app.h"
#include "headless/components/drawer/drawer_content.h"
#include "vantrel-ai-chat/vid_irid/ai_chat_window_state/ai_chat_window_state.h"

namespace vantrel_ai_chat::ai_chat_window::ai_chat_title_bar {

// "No bookmarked messages", "1 bookmarked message", "<n> bookmarked messages".
std::string bookmark_tooltip_text(std::size_t count);

// The drawer's body over the window's bookmark list as it is now. Every entry is three text
// lines high, so that of a long list only the entries in sight are built.
dore::AnyElement message_bookmark_drawer_content(const dore::Entity<vid_irid::AIChatWindowState>& state,
                                                 dore::Window& window, dore::App& app);

// The drawer: the title "Bookmarked messages" with a close button, and the body above.
dore::Entity<headless::drawer::DrawerContent> open_message_bookmark_drawer(
    dore::App& app, const dore::Entity<vid_irid::AIChatWindowState>& state);

}  // namespace vantrel_ai_chat::ai_chat_window::ai_chat_title_bar
