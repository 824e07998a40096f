// Opening a conversation: its threads, as the composite read yields them, replace the
// conversation's thread list (emptied, then one appended after another). A failed read leaves the
// list as it was.
#pragma once

#include <vector>

#include "dore/app/app.h"
#include "scheduler/task/task.h"
#include "vantrel-ai-chat/xmodels/conversation/conversation.h"
#include "vara/error/error.h"

namespace vantrel_ai_chat::vid_irid {

scheduler::Task<void> read_conversation_thread_vec_entity(
    dore::App& app, dore::Entity<xmodels::Conversation> conversation,
    scheduler::Task<vara::Result<std::vector<xmodels::Thread>>> threads);

}  // namespace vantrel_ai_chat::vid_irid
