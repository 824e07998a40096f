// ConversationPreviewButton: one conversation of the sidebar. The button shows the logo, the name
// ("Untitled" when it has none; a name that is empty shows empty) cut with "…", and a ghost for a
// temporary or a star for a pinned conversation, read from the preview entity on every frame; it
// is selected while its conversation is shown, and a named one has its full name as tooltip. A
// primary click opens the conversation; a right-click opens its menu at the pointer.
#pragma once

#include <cstdint>

#include "dore/app/app.h"
#include "dore/element/any_element.h"
#include "vantrel-ui/components/menu/menu_content.h"
#include "vantrel-ai-chat/ai_chat_window/xcomponents/ai_chat_sidebar/xrenderer/ai_chat_sidebar_renderer.h"
#include "vantrel-ai-chat/vid_irid/ai_chat_window_state/ai_chat_window_state.h"

namespace vantrel_ai_chat::ai_chat_window::ai_chat_sidebar {

// The label a preview shows.
std::string_view preview_label(const PreviewSnapshot& preview);

dore::AnyElement conversation_preview_button(const dore::Entity<vid_irid::AIChatWindowState>& state,
                                             const PreviewSnapshot& preview, dore::AnyElement icon,
                                             dore::Window& window, dore::App& app);

// The preview's menu: "Star" ("Unstar" when pinned), then "Rename" and "Delete", each opening its
// popup (the rename drawer, the delete dialog) as the menu closes.
dore::Entity<vantrel_ui::menu::MenuContent> conversation_preview_menu(
    const dore::Entity<vid_irid::AIChatWindowState>& state, std::int64_t conversation_id, bool is_pinned,
    dore::App& app);

}  // namespace vantrel_ai_chat::ai_chat_window::ai_chat_sidebar
