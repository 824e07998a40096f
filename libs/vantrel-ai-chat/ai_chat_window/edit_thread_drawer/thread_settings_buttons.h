// The buttons that open the thread settings drawers: "Thread settings" in a conversation's input
// (its one thread) and in the new-conversation input (the draft), and the edit button of a
// thread panel's action bar, which shows the thread's model name (when the list has the model)
// before its icon.
#pragma once

#include <cstdint>
#include <optional>

#include "dore/app/app.h"
#include "dore/element/any_element.h"
#include "vantrel-ai-chat/app/app_state/app_state.h"
#include "vantrel-ai-chat/vid_irid/ai_chat_window_state/ai_chat_window_state.h"
#include "vara/shared_string/shared_string.h"

namespace vantrel_ai_chat::ai_chat_window {

dore::AnyElement thread_settings_button(const dore::Entity<vid_irid::AIChatWindowState>& state,
                                        const dore::Entity<app::AppState>& app_state, std::int64_t thread_id);

dore::AnyElement draft_thread_settings_button(const dore::Entity<vid_irid::AIChatWindowState>& state,
                                              const dore::Entity<app::AppState>& app_state);

dore::AnyElement thread_edit_button(const dore::Entity<vid_irid::AIChatWindowState>& state,
                                    const dore::Entity<app::AppState>& app_state, std::int64_t thread_id,
                                    std::optional<vara::SharedString> model_name);

}  // namespace vantrel_ai_chat::ai_chat_window
