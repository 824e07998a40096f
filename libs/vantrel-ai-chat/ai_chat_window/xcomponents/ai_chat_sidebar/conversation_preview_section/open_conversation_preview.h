// Opening a conversation from its sidebar preview (a primary click). Clicking the conversation
// already shown does nothing. Otherwise the temporary conversations other than the clicked one are
// deleted (their replies stop first), the conversation on screen takes the preview's id, name,
// provider and flags and has no threads until its own load lands (so the input sends nothing to
// the threads of the conversation shown before), its threads and messages are read, and then the
// content area switches to the conversation view. A load that lands after another opening (or
// after the conversation on screen changed) is dropped; a failed load is logged and leaves the
// content area as it was. A clicked id that has no preview any more changes nothing on screen but
// the content tab.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "dore/app/app.h"
#include "scheduler/task/task.h"
#include "vantrel-ai-chat/vid_irid/ai_chat_window_state/ai_chat_window_state.h"
#include "vara/error/error.h"
#include "vara/source_location/source_location.h"

namespace vantrel_ai_chat::ai_chat_window::ai_chat_sidebar {

// How a conversation's threads with their messages are read; the store's composite read unless a
// caller needs to hold it.
using ThreadRead = std::function<scheduler::Task<vara::Result<std::vector<xmodels::Thread>>>(dore::App&, std::int64_t)>;

ThreadRead store_thread_read();

void open_conversation_preview(dore::App& app, const dore::Entity<vid_irid::AIChatWindowState>& state,
                               std::int64_t conversation_id, ThreadRead read = store_thread_read(),
                               vara::SourceLocation at = vara::SourceLocation::current());

}  // namespace vantrel_ai_chat::ai_chat_window::ai_chat_sidebar
