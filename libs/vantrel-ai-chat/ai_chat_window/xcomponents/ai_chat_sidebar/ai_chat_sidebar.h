// AIChatSidebar: the list of conversations beside the content area. A search field ("Search
// conversations…") filters it; each conversation is a preview button (its provider's logo, its
// name, a ghost for a temporary and a star for a pinned one) that opens the conversation, and a
// right-click on it opens its menu: "Star" or "Unstar", "Rename", "Delete".
//
// The drawn list is kept in the sidebar's element state and recomputed only when the sidebar
// first draws, when the window's preview list is notified and when the search text changes (see
// xrenderer/ai_chat_sidebar_renderer.h); a new sidebar starts with an empty search. The sidebar
// fills the panel it is given; of a long list only the previews in sight are built.
#pragma once

#include "dore/app/app.h"
#include "dore/element/any_element.h"
#include "vantrel-ai-chat/app/app_state/app_state.h"
#include "vantrel-ai-chat/vid_irid/ai_chat_window_state/ai_chat_window_state.h"

namespace vantrel_ai_chat::ai_chat_window::ai_chat_sidebar {

dore::AnyElement ai_chat_sidebar(const dore::Entity<vid_irid::AIChatWindowState>& state,
                                 const dore::Entity<app::AppState>& app_state, dore::Window& window, dore::App& app);

}  // namespace vantrel_ai_chat::ai_chat_window::ai_chat_sidebar
