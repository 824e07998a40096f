/*
 * Turns a message away by scanning the conversation's threads in order and stopping at the first
 * problem, so one call shows at most one toast however many threads lack a model.
 */
#include "vantrel-ai-chat/vid_irid/conversation/send_refusal.h"

#include "vantrel-ai-chat/vid_irid/conversation/send_conversation_threads_message.h"

namespace vantrel_ai_chat::vid_irid {

bool refuse_conversation_threads_message(dore::App& app, const dore::Entity<xmodels::Conversation>& conversation,
                                         const xtoaster::Toaster& toaster,
                                         const dore::Entity<app::AppState>& app_state) {
  const auto& threads = conversation.read(app).thread_vec_entity.read(app).items;
  // Needs its own check: the loop below would run zero times and let the message through.
  if (threads.empty()) {
    xtoaster::show_toast("Unable to proceed with empty conversation threads", toaster, app);
    return true;
  }
  for (const auto& thread : threads) {
    const auto& settings = thread.read(app).settings;
    if (!find_provider_model(app, app_state, settings.provider_id, settings.model_id)) {
      xtoaster::show_select_model_toast(toaster, app);
      return true;
    }
  }
  return false;
}

}  // namespace vantrel_ai_chat::vid_irid
