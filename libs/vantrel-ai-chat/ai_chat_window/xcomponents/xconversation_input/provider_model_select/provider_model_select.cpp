/*
 * Applies a model choice to the in-memory entities first hand and queues the database writes
 * beside them, without waiting for a result. The provider is held by the preview, the conversation
 * and the thread, so a pick has to reach all three, while the model id is held by the thread
 * alone.
 */
#include "vantrel-ai-chat/ai_chat_window/xcomponents/xconversation_input/provider_model_select/provider_model_select.h"

#include "vantrel-ai-chat/ai_chat_window/popover_targets/popover_targets.h"
#include "vantrel-ai-chat/vid_irid/conversation/provider_choice.h"
#include "vantrel-ai-chat/xmodels/background/background.h"
#include "xlog/log/log.h"

namespace vantrel_ai_chat::ai_chat_window {

namespace {
constexpr std::string_view kTarget =
    "vantrel_ai_chat::ai_chat_window::xcomponents::conversation_input_section::xcomponents::actions_section::"
    "xcomponents::provider_model_select";
}

void pick_thread_model(dore::App& app, const dore::Entity<vid_irid::AIChatWindowState>& state, std::int64_t thread_id,
                       vara::SharedString provider_id, vara::SharedString model_id, vara::SourceLocation at) {
  const vid_irid::AIChatWindowState& s = state.read(app);
  // The handles and the id are copied out before the updates below, so nothing later has to read
  // through s.
  auto conversation = s.conversation;
  auto previews = s.conversation_preview_vec_entity;
  std::int64_t conversation_id = conversation.read(app).id;
  // A conversation without a preview in the list skips this block, and the rest still runs.
  if (auto preview = read_preview_target(s.models(), app)) {
    app.update(*preview, [&](xmodels::ConversationPreview& p, auto&) { p.provider_id = provider_id; });
    // The update above does not notify, so the list is told here that one of its items changed.
    app.notify(previews.entity_id());
  }
  xmodels::run_in_background(
      app, vid_irid::update_conversation_provider_id(vid_irid::Services::of(app), conversation_id, provider_id.str()),
      at);
  app.update(conversation, [&](xmodels::Conversation& c, auto&) { c.provider_id = provider_id; });
  auto thread = read_popover_target(conversation, thread_id, app);
  // By this point the provider has been set on the conversation and its write queued; a missing
  // thread ends just the thread's part.
  if (!thread) return;
  XLOG_DEBUG(kTarget, "thread_id={}, model_id={}, provider_id={}", thread_id, model_id.view(), provider_id.view());
  app.update(*thread, [&](xmodels::Thread& t, auto&) {
    // The ids are copied, not moved, because the background write below still needs them.
    t.settings.model_id = model_id;
    t.settings.provider_id = provider_id;
  });
  xmodels::run_in_background(app,
                             vid_irid::update_thread_provider_id_model_id(vid_irid::Services::of(app), thread_id,
                                                                          provider_id.str(), model_id.str()),
                             at);
}

void pick_draft_thread_model(dore::App& app, const dore::Entity<vid_irid::AIChatWindowState>& state,
                             vara::SharedString provider_id, vara::SharedString model_id) {
  // Both ids change in one update with one notification, so observers do not see a new provider
  // paired with the old model.
  app.update(state.read(app).transient_thread,
             [&](xmodels::TransientThread& t, dore::Context<xmodels::TransientThread>& cx) {
               t.provider_id = std::move(provider_id);
               t.model_id = std::move(model_id);
               cx.notify();
             });
}

}  // namespace vantrel_ai_chat::ai_chat_window
