// One thread's messages: a virtual list anchored at the bottom (it follows the end while messages
// are added and the last reply grows, and keeps the user's place once scrolled up), drawing only
// what is in view and 1024 pixels around it, with a scrollbar over its right edge that shows
// where the view lies and can be dragged. The list learns of each message added at an index
// from the thread's message list events; a list emptied, or shortened without an event (a
// message deleted), is counted again.
#pragma once

#include "dore/element/any_element.h"
#include "dore/window/window.h"
#include "vantrel-ai-chat/app/app_state/app_state.h"
#include "vantrel-ai-chat/vid_irid/ai_chat_window_state/ai_chat_window_state.h"

namespace vantrel_ai_chat::ai_chat_window {

inline constexpr float kThreadListOverdraw = 1024.0f;

dore::AnyElement thread_section(const dore::Entity<xmodels::Thread>& thread,
                                const dore::Entity<vid_irid::AIChatWindowState>& state,
                                const dore::Entity<app::AppState>& app_state, dore::Window& window, dore::App& app);

}  // namespace vantrel_ai_chat::ai_chat_window
