/*
 * Decides whether reasoning can be used, which effort comes next and which icon stands for it, and
 * applies a click to a stored or a draft thread. Both cycle functions take the next value from
 * next_reasoning_effort, so the two kinds of thread go round in the same order. Only the stored
 * thread's change goes on to the database.
 */
#include "vantrel-ai-chat/ai_chat_window/xcomponents/xconversation_input/reasoning_button/reasoning_button.h"

#include "vantrel-ai-chat/vid_irid/conversation/send_conversation_threads_message.h"
#include "vantrel-ai-chat/xdb/thread/thread.h"
#include "vantrel-ai-chat/xmodels/background/background.h"

namespace vantrel_ai_chat::ai_chat_window {

bool is_reasoning_supported(const dore::App& app, const dore::Entity<app::AppState>& app_state,
                            const std::optional<vara::SharedString>& provider_id,
                            const std::optional<vara::SharedString>& model_id) {
  // Gives nothing when the model is not found, including when the provider id is absent; that
  // counts as unsupported.
  auto found = vid_irid::find_provider_model(app, app_state, provider_id, model_id);
  if (!found) return false;
  // The pointer is null for a model that is not a language model, so it is tested before the flag
  // is read.
  const auto* language = found->model.language();
  return language && language->is_reasoning_supported;
}

std::optional<ReasoningEffort> next_reasoning_effort(std::optional<ReasoningEffort> effort) {
  if (!effort) return ReasoningEffort::One;
  switch (*effort) {
    case ReasoningEffort::One: return ReasoningEffort::Two;
    case ReasoningEffort::Two: return ReasoningEffort::Three;
    // Three leaves the switch and ends at no effort, from which the next click starts again at
    // One.
    case ReasoningEffort::Three: break;
  }
  return std::nullopt;
}

std::string_view reasoning_icon(bool supported, std::optional<ReasoningEffort> effort) {
  // Support is checked first, so a stored effort of Two on an unsupporting model still shows the
  // plain icon. The effort itself is not changed.
  if (!supported || !effort) return "ReasoningNone";
  switch (*effort) {
    case ReasoningEffort::One: return "ReasoningEffortOne";
    case ReasoningEffort::Two: return "ReasoningEffortTwo";
    case ReasoningEffort::Three: break;
  }
  return "ReasoningEffortThree";
}

void cycle_thread_reasoning_effort(dore::App& app, const dore::Entity<xmodels::Thread>& thread,
                                   vara::SourceLocation at) {
  // The id and the new effort are copied out of the update, so the background statement works on
  // plain values and does not touch the entity.
  auto [thread_id, effort] = app.update(thread, [](xmodels::Thread& t, dore::Context<xmodels::Thread>& cx) {
    t.settings.reasoning_effort = next_reasoning_effort(t.settings.reasoning_effort);
    // Observers are told here, before the write is even started, so the display does not wait for
    // the database.
    cx.notify();
    return std::pair{t.id, t.settings.reasoning_effort};
  });
  auto statement = xmodels::statement_future(app, [thread_id, effort](sqlite::Connection& connection) {
    return xdb::thread::update_thread_reasoning_effort(connection, thread_id, effort);
  });
  xmodels::run_in_background(app, std::move(statement), at);
}

void cycle_draft_reasoning_effort(dore::App& app, const dore::Entity<xmodels::TransientThread>& draft_thread) {
  app.update(draft_thread, [](xmodels::TransientThread& t, dore::Context<xmodels::TransientThread>& cx) {
    t.reasoning_effort = next_reasoning_effort(t.reasoning_effort);
    cx.notify();
  });
}

}  // namespace vantrel_ai_chat::ai_chat_window
