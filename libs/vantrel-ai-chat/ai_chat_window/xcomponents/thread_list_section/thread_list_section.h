// The threads of the open conversation side by side, in equal widths, each with its message list
// and, when there are two or three, a small bar at its bottom right that names the thread's model
// and deletes the thread after a confirmation. In the horizontal layout a last panel, 400 pixels
// wide, holds the input as a column.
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
