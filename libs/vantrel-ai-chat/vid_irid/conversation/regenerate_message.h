// Regenerating an assistant reply in place with its thread's current model. The dispatcher checks
// the request ("Please select a model", "Message not found"), marks the message generating and
// starts the chain of the model's kind under a fresh generation key, so that it can be stopped.
//
// A language reply is asked for with the messages before it, as stored; image and video replies
// take the nearest earlier user message as their prompt. A language reply's old content stays, in
// the message and its row, until the new reply's first content arrives: a failed request, a reply
// without content and a stop before any content leave it as it was. The new reply's provider
// message id is stored with it. Every failure is a toast (a failed request one toast of its own
// text); the message always ends finished, unless stopped.
#pragma once

#include <cstdint>

#include "dore/app/app.h"
#include "vantrel-ai-chat/app/app_state/app_state.h"
#include "vantrel-ai-chat/vid_irid/ai_chat_window_state/ai_chat_window_state.h"

namespace vantrel_ai_chat::vid_irid {

void regenerate_message(dore::App& app, const dore::Entity<AIChatWindowState>& state, std::int64_t thread_id,
                        std::int64_t message_id, const dore::Entity<app::AppState>& app_state);

// The stop action of an assistant message: marks it stopped and drops its running generation.
void stop_message_generation(dore::App& app, const dore::Entity<AIChatWindowState>& state, std::int64_t thread_id,
                             std::int64_t message_id);

}  // namespace vantrel_ai_chat::vid_irid
