// send_language_model_message: one turn of a thread whose model is a language model. It stores the
// message pair and shows it, completes the user content (with web-search results when the
// conversation searches the web and the model does not search by itself), builds the request from
// the thread's settings and messages, sends it, streams the reply into the assistant message and
// its row, and finally marks the message finished. A failed provider request is shown as a toast
// here (the task then succeeds, so the user sees one toast); any other failure is the task's error.
#pragma once

#include "dore/app/app.h"
#include "scheduler/task/task.h"
#include "vantrel-ai-chat/vid_irid/thread/turn.h"
#include "vantrel-ai-chat/xtoaster/xtoaster.h"
#include "vara/error/error.h"

namespace vantrel_ai_chat::vid_irid {

scheduler::Task<vara::Result<void>> send_language_model_message(dore::App& app, ThreadTurn turn,
                                                                bool is_web_search_enabled,
                                                                bool is_model_web_search_supported,
                                                                xtoaster::Toaster toaster);

}  // namespace vantrel_ai_chat::vid_irid
