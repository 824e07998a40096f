// The composite read of a conversation's threads with their messages: the threads are read on the
// runtime, made into Thread records with new message lists on the main thread, their messages
// read on the runtime, and the lists filled on the main thread (each emptied, then one message
// appended after another, in ascending id order). It fails as a whole with the first error, and
// with "app was released" when the App goes meanwhile.
#pragma once

#include <cstdint>
#include <vector>

#include "dore/app/app.h"
#include "scheduler/task/task.h"
#include "vantrel-ai-chat/xmodels/thread/thread.h"
#include "vara/error/error.h"

namespace vantrel_ai_chat::xmodels::thread {

scheduler::Task<vara::Result<std::vector<Thread>>> read_conversation_threads_messages(dore::App& app,
                                                                                      std::int64_t conversation_id);

}  // namespace vantrel_ai_chat::xmodels::thread
