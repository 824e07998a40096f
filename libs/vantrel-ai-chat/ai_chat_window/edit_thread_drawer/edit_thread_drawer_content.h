// The thread settings drawers of the chat window: the body and the content builder of the
// drawer that edits a stored thread of the conversation on screen, and of the one that edits the
// draft thread of a new conversation.
//
// A stored thread takes every change at once; a choice or a slider move is stored in its row at
// once (thread_settings_writer.h), typed text (the output token limit, the system prompt) when
// the keyboard focus leaves it or the drawer closes. A model picked for it is also the
// conversation's provider, in the sidebar entry and in the conversation's row. The draft takes
// every change and stores nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "dore/app/app.h"
#include "headless/components/drawer/drawer_content.h"
#include "vantrel-ai-chat/app/app_state/app_state.h"
#include "vantrel-ai-chat/vid_irid/ai_chat_window_state/ai_chat_window_state.h"
#include "vantrel-ai-chat/xmodels/conversation_preview/conversation_preview.h"
#include "vantrel-ai-chat/xmodels/thread/thread.h"

namespace vantrel_ai_chat::ai_chat_window {

// What one opening of a stored thread's drawer remembers: whether typed text is not stored yet.
struct TypedSettings {
  bool unstored = false;
  dore::Subscription focus_change;
};

dore::AnyElement edit_thread_drawer_content(const dore::Entity<xmodels::Thread>& thread,
                                            const dore::Entity<app::AppState>& app_state,
                                            const std::optional<dore::Entity<xmodels::ConversationPreview>>& preview,
                                            const std::shared_ptr<TypedSettings>& typed, dore::Window& window,
                                            dore::App& app);

dore::AnyElement edit_transient_thread_drawer_content(const dore::Entity<xmodels::TransientThread>& draft,
                                                      const dore::Entity<app::AppState>& app_state,
                                                      dore::Window& window, dore::App& app);

// The drawer of the thread with `thread_id` in the conversation on screen, with that
// conversation's sidebar entry when the list has it; none when the conversation has no such
// thread.
std::optional<dore::Entity<headless::drawer::DrawerContent>> edit_thread_drawer_builder(
    const dore::Entity<vid_irid::AIChatWindowState>& state, const dore::Entity<app::AppState>& app_state,
    std::int64_t thread_id, dore::Window& window, dore::App& app);

// The drawer of the window's draft thread, one size step wider than a stored thread's.
dore::Entity<headless::drawer::DrawerContent> edit_transient_thread_drawer_builder(
    const dore::Entity<vid_irid::AIChatWindowState>& state, const dore::Entity<app::AppState>& app_state,
    dore::App& app);

}  // namespace vantrel_ai_chat::ai_chat_window
