// The reasoning effort button of both message inputs. Reasoning is supported when the thread's
// (or the draft thread's) model is among the application's models, is a language model and is
// marked as reasoning; an unsupported button is disabled and shows `ReasoningNone`. A click moves
// the effort along One -> Two -> Three -> none -> One: a stored thread takes it at once and its
// row is written in the background (a failure only logged); the draft thread only takes it.
#pragma once

#include <optional>
#include <string_view>

#include "dore/app/app.h"
#include "vantrel-ai-chat/app/app_state/app_state.h"
#include "vantrel-ai-chat/xmodels/thread/thread.h"
#include "vara/source_location/source_location.h"

namespace vantrel_ai_chat::ai_chat_window {

using xdb::ReasoningEffort;

bool is_reasoning_supported(const dore::App& app, const dore::Entity<app::AppState>& app_state,
                            const std::optional<vara::SharedString>& provider_id,
                            const std::optional<vara::SharedString>& model_id);

std::optional<ReasoningEffort> next_reasoning_effort(std::optional<ReasoningEffort> effort);

// The ai-icons name: `ReasoningEffortOne`, `ReasoningEffortTwo`, `ReasoningEffortThree`, or
// `ReasoningNone` (no effort, or unsupported).
std::string_view reasoning_icon(bool supported, std::optional<ReasoningEffort> effort);

void cycle_thread_reasoning_effort(dore::App& app, const dore::Entity<xmodels::Thread>& thread,
                                   vara::SourceLocation at = vara::SourceLocation::current());
void cycle_draft_reasoning_effort(dore::App& app, const dore::Entity<xmodels::TransientThread>& draft_thread);

}  // namespace vantrel_ai_chat::ai_chat_window
