// The "Delete" of the delete-thread dialog. In this order: the replies the thread is generating
// are stopped (their tasks leave the window's MessageTaskManager, so no stream writes to the
// thread again), the thread leaves the conversation on screen and its messages the bookmarks, and
// in the background its row is deleted, then its messages' attachment files. A thread that is no
// longer on screen is skipped. The dialog is the caller's to dismiss.
#pragma once

#include <cstdint>

#include "dore/app/app.h"
#include "vantrel-ai-chat/vid_irid/ai_chat_window_state/ai_chat_window_state.h"
#include "vara/source_location/source_location.h"

namespace vantrel_ai_chat::ai_chat_window {

void confirm_delete_thread(dore::App& app, const dore::Entity<vid_irid::AIChatWindowState>& state,
                           std::int64_t thread_id, vara::SourceLocation at = vara::SourceLocation::current());

}  // namespace vantrel_ai_chat::ai_chat_window
