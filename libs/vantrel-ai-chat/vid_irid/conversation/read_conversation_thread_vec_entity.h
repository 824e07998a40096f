// Opening a conversation: its threads, as the composite read yields them, replace the
// conversation's thread list (emptied, then one appended after another). A failed read leaves the
// list as it was. A message whose reply is still being generated is shown through the entity that
// generation writes into, so that it goes on streaming on screen and can be stopped.
#pragma once

#include <vector>

#include "dore/app/app.h"
#include "scheduler/task/task.h"
#include "vantrel-ai-chat/vid_irid/message_task/message_task_manager.h"
#include "vantrel-ai-chat/xmodels/conversation/conversation.h"
#include "vara/error/error.h"

namespace vantrel_ai_chat::vid_irid {

scheduler::Task<void> read_conversation_thread_vec_entity(
    dore::App& app, dore::Entity<xmodels::Conversation> conversation,
    scheduler::Task<vara::Result<std::vector<xmodels::Thread>>> threads,
    dore::Entity<MessageTaskManager> message_task_manager);

// The list step of the above, for an opening that read the threads itself.
void fill_conversation_threads(dore::App& app, const dore::Entity<xmodels::Conversation>& conversation,
                               std::vector<xmodels::Thread> threads,
                               const dore::Entity<MessageTaskManager>& message_task_manager);

}  // namespace vantrel_ai_chat::vid_irid
