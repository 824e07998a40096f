/*
 * Asks a language model for a title on the runtime, then applies the answer to the app's entities.
 * `summarize_conversation_name` captures its inputs by value and spawns `naming`, which hands the
 * model call a callback that writes the row through `store_name`. The entities are updated only
 * after that call has returned a name, so an early exit leaves both the preview and the open
 * conversation as they were.
 */
#include "vantrel-ai-chat/vid_irid/conversation/summarize_conversation_name.h"

#include "ai/xsummarize/summarize_conversation_name.h"
#include "vantrel-ai-chat/vid_irid/services/services.h"
#include "vantrel-ai-chat/xdb/conversation/conversation.h"

namespace vantrel_ai_chat::vid_irid {

namespace {

scheduler::Task<vara::Result<void>> store_name(Services services, std::int64_t conversation_id, std::string name) {
  auto stored_task = services.statement([conversation_id, name = std::move(name)](sqlite::Connection& connection) {
    return xdb::conversation::update_conversation_name(connection, conversation_id, name);
  });
  auto stored = co_await stored_task;
  co_return stored;
}

scheduler::Task<void> naming(dore::Entity<xmodels::Conversation> conversation, std::int64_t conversation_id,
                             xmodels::VecHandle<xmodels::ConversationPreview> previews, ai::provider::Provider provider,
                             ai::language_model::LanguageModelRequest request, Services services, dore::AsyncApp cx) {
  // Captures its own copy of `services`, so the callback doesn't depend on the local one while the
  // runtime task runs.
  auto store = [services](std::int64_t id, std::string name) { return store_name(services, id, std::move(name)); };
  auto named_task = spawn_runtime(
      cx, ai::xsummarize::summarize_conversation_name(std::move(request), std::move(provider), conversation_id, store));
  // No task means nothing was started; the check after the await covers a call that ran but
  // failed.
  if (!named_task) co_return;
  auto named = co_await *named_task;
  if (!named) co_return;
  vara::SharedString name(*named);
  (void)cx.update([&](dore::App& app) {
    // The window's conversation entity is refilled for whichever conversation it shows: it gets
    // the name only while it still shows this one.
    app.update(conversation, [&](xmodels::Conversation& c, dore::Context<xmodels::Conversation>& c_cx) {
      // Example: conversation 7 is being named while the window shows 9. The entity is left alone
      // here, and the preview of 7 below still gets the name.
      if (c.id != conversation_id) return;
      c.name = name;
      c_cx.notify();
    });
    auto preview = xmodels::vec_find(app, previews,
                                     [&](const xmodels::ConversationPreview& p) { return p.id == conversation_id; });
    if (preview) {
      app.update(*preview, [&](xmodels::ConversationPreview& p, dore::Context<xmodels::ConversationPreview>& p_cx) {
        p.name = name;
        p_cx.notify();
      });
    }
    // The list is an entity of its own, so its observers are notified separately, even when no
    // preview matched.
    app.notify(previews.entity_id());
  });
}

}  // namespace

ai::language_model::LanguageModelRequest naming_request(const vara::SharedString& model_id,
                                                        std::string_view reply_text) {
  ai::language_model::LanguageModelRequest request;
  request.model_id = model_id;
  // One user message is the whole prompt; no earlier messages of the thread are added.
  request.messages.emplace_back(
      ai::language_model::UserMessage{xcontent::Content::text(fmt::format("{}\n{}", kNamingInstruction, reply_text))});
  return request;
}

scheduler::Task<void> summarize_conversation_name(dore::App& app, dore::Entity<xmodels::Conversation> conversation,
                                                  std::int64_t conversation_id,
                                                  xmodels::VecHandle<xmodels::ConversationPreview> previews,
                                                  ai::provider::Provider provider,
                                                  ai::language_model::LanguageModelRequest request) {
  // The task outlives this call, so the closure owns all it needs, and the services are looked up
  // now, while `app` is at hand. It is mutable because it moves its captures into the parameters
  // of `naming`, which the coroutine frame keeps.
  return app.spawn([conversation = std::move(conversation), conversation_id, previews = std::move(previews),
                    provider = std::move(provider), request = std::move(request),
                    services = Services::of(app)](dore::AsyncApp cx) mutable {
    return naming(std::move(conversation), conversation_id, std::move(previews), std::move(provider),
                  std::move(request), std::move(services), std::move(cx));
  });
}

}  // namespace vantrel_ai_chat::vid_irid
