// The threads of the open conversation side by side, each in a panel of a horizontal resizer with
// its message list and, when there are two or three, a small bar at its bottom right that names
// the thread's model and deletes the thread after a confirmation. The panels share the width
// equally until the user drags a divider; opening a conversation, switching the view or adding
// or removing a thread makes them equal again. In the horizontal layout a last panel, 400 pixels
// wide at first, holds the input as a column; switching the layout forgets its dragged width.
#pragma once

#include "dore/div/div.h"
#include "vantrel-ai-chat/ai_chat_window/xcomponents/xconversation_input/message_input/message_input.h"
#include "vantrel-ai-chat/app/app_state/app_state.h"

namespace vantrel_ai_chat::ai_chat_window {

inline constexpr float kInputSectionWidth = 400.0f;

dore::AnyElement thread_list_section(const MessageTextArea& text_area,
                                     const dore::Entity<vid_irid::AIChatWindowState>& state,
                                     const dore::Entity<app::AppState>& app_state, dore::Window& window,
                                     dore::App& app);

}  // namespace vantrel_ai_chat::ai_chat_window
