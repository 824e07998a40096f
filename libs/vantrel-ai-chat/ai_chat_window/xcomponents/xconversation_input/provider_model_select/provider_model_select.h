// What picking a model in the inputs' model pickers does. In a conversation's input (shown while
// the conversation has one thread): the sidebar preview and the conversation take the provider
// (only the preview list is notified), the thread takes the provider and the model, and both rows
// are written in the background (a failure only logged); a thread no longer in the conversation
// is left alone. In the new-conversation input: the draft thread takes them (notified); nothing
// is stored until the conversation starts.
#pragma once

#include <cstdint>

#include "dore/app/app.h"
#include "vantrel-ai-chat/vid_irid/ai_chat_window_state/ai_chat_window_state.h"
#include "vara/shared_string/shared_string.h"
#include "vara/source_location/source_location.h"

namespace vantrel_ai_chat::ai_chat_window {

void pick_thread_model(dore::App& app, const dore::Entity<vid_irid::AIChatWindowState>& state, std::int64_t thread_id,
                       vara::SharedString provider_id, vara::SharedString model_id,
                       vara::SourceLocation at = vara::SourceLocation::current());

void pick_draft_thread_model(dore::App& app, const dore::Entity<vid_irid::AIChatWindowState>& state,
                             vara::SharedString provider_id, vara::SharedString model_id);

}  // namespace vantrel_ai_chat::ai_chat_window
