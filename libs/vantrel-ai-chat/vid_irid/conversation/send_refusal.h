// What send_conversation_threads_message refuses, asked before anything is changed: the inputs
// check it before they empty the message text and the draft, so that a refused message stays
// where the user typed it, with its attachments.
#pragma once

#include "dore/app/app.h"
#include "vantrel-ai-chat/app/app_state/app_state.h"
#include "vantrel-ai-chat/xmodels/conversation/conversation.h"
#include "vantrel-ai-chat/xtoaster/xtoaster.h"

namespace vantrel_ai_chat::vid_irid {

// True, after showing the send's own toast, when the conversation has no threads ("Unable to
// proceed with empty conversation threads") or a thread whose model is not among the
// application's models ("Please select a model"): one message goes to every thread or to none.
bool refuse_conversation_threads_message(dore::App& app, const dore::Entity<xmodels::Conversation>& conversation,
                                         const xtoaster::Toaster& toaster,
                                         const dore::Entity<app::AppState>& app_state);

}  // namespace vantrel_ai_chat::vid_irid
