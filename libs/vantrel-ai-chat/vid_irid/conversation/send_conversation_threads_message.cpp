/*
 * Works in two phases. The loop over the threads runs to its end inside the call: it resolves a
 * model, reserves a key and moves the whole turn into the task that the sender returns. What
 * follows happens in the spawned tasks, where the final step awaits the sender and only then reads
 * the conversation again to decide about a name. So whatever a task needs later must be owned by
 * it or read afresh through its `AsyncApp`, never borrowed from the caller.
 */
#include "vantrel-ai-chat/vid_irid/conversation/send_conversation_threads_message.h"

#include "vantrel-ai-chat/vid_irid/conversation/send_language_model_message.h"
#include "vantrel-ai-chat/vid_irid/conversation/send_media_message.h"
#include "vantrel-ai-chat/vid_irid/conversation/summarize_conversation_name.h"
#include "vantrel-ai-chat/xmodels/debug/debug_text.h"
#include "xlog/log/log.h"

namespace vantrel_ai_chat::vid_irid {

namespace {

constexpr std::string_view kTarget = "vantrel_ai_chat::vid_irid::conversation::send_conversation_threads_message";

// What the first reply of a new conversation needs to name it.
struct Naming {
  dore::Entity<xmodels::Conversation> conversation;
  xmodels::VecHandle<xmodels::ConversationPreview> previews;
  dore::Entity<app::AppState> app_state;
  // Compared with the first thread at the time the reply has ended, not at the time of sending.
  std::int64_t thread_id = 0;
};

// The naming task when this thread is the conversation's first and its last message has text.
std::optional<scheduler::Task<void>> start_naming(dore::App& app, const Naming& naming) {
  const auto& conversation = naming.conversation.read(app);
  const auto& threads = conversation.thread_vec_entity.read(app).items;
  // Each language thread of a new conversation arrives here with its own id, and only the first
  // one goes on, so a send names at most once. With threads 7 and 8, the step of 8 finds 7 in
  // front and returns none.
  if (threads.empty() || threads.front().read(app).id != naming.thread_id) return std::nullopt;
  const auto& thread = threads.front().read(app);
  const auto& messages = thread.message_vec_entity.read(app).items;
  if (messages.empty()) return std::nullopt;
  const auto& last = messages.back().read(app).content;
  // A request that failed before any text came leaves its reply without content, and then no name
  // is asked for.
  if (!last) return std::nullopt;
  std::string text = xcontent::content_text(*last);
  if (text.empty()) return std::nullopt;
  // The settings are read now, so a model chosen while the reply streamed is the one that names;
  // if it is no language model, nothing does.
  auto model = find_provider_model(app, naming.app_state, thread.settings.provider_id, thread.settings.model_id);
  if (!model || !model->model.is_language()) return std::nullopt;
  return summarize_conversation_name(app, naming.conversation, conversation.id, naming.previews, model->provider,
                                     naming_request(model->model.id(), text));
}

// The parameters are taken by value because the coroutine outlives the call that creates it.
scheduler::Task<void> final_step(scheduler::Task<vara::Result<void>> sender, xtoaster::Toaster toaster,
                                 std::optional<Naming> naming, dore::AsyncApp cx) {
  auto result = co_await sender;
  if (!cx.weak_app().upgrade()) {
    XLOG_ERROR(kTarget, "app was released");
    co_return;
  }
  // A failure does not end the step: a reply that broke off after some text can still name the
  // conversation.
  if (!result) (void)cx.update([&](dore::App& app) { xtoaster::show_toast(result.error(), toaster, app); });
  if (!naming) co_return;
  // Two layers come back: whether the update ran, and whether there is a naming task. The task is
  // awaited outside the update, as part of this step, so dropping the step drops the naming too.
  auto named = cx.update([&](dore::App& app) { return start_naming(app, *naming); });
  if (named && *named) co_await **named;
}

}  // namespace

std::optional<ai::provider::ProviderModel> find_provider_model(const dore::App& app,
                                                               const dore::Entity<app::AppState>& app_state,
                                                               const std::optional<vara::SharedString>& provider_id,
                                                               const std::optional<vara::SharedString>& model_id) {
  if (!provider_id || !model_id) return std::nullopt;
  auto found =
      xmodels::vec_find(app, app_state.read(app).provider_model_vec_entity, [&](const ai::provider::ProviderModel& m) {
        return m.provider.id() == *provider_id && m.model.id() == *model_id;
      });
  if (!found) return std::nullopt;
  return found->read(app);
}

void send_conversation_threads_message(dore::App& app, vara::SharedString message_content,
                                       std::span<const std::filesystem::path> file_paths, bool is_web_search_enabled,
                                       bool is_new_conversation, dore::Entity<xmodels::Conversation> conversation,
                                       xmodels::VecHandle<xmodels::ConversationPreview> conversation_previews,
                                       dore::Entity<MessageTaskManager> message_task_manager, xtoaster::Toaster toaster,
                                       dore::Entity<app::AppState> app_state) {
  XLOG_DEBUG(kTarget, "message_content={:?}", message_content.view());
  XLOG_DEBUG(kTarget, "is_web_search_enabled={}", is_web_search_enabled);
  // A snapshot: threads added later do not get this message.
  auto threads = conversation.read(app).thread_vec_entity.read(app).items;
  XLOG_DEBUG(kTarget, "thread_entities.len={}", threads.size());
  if (threads.empty()) {
    xtoaster::show_toast("Unable to proceed with empty conversation threads", toaster, app);
    return;
  }
  for (const auto& thread : threads) {
    const xmodels::Thread& value = thread.read(app);
    auto found = find_provider_model(app, app_state, value.settings.provider_id, value.settings.model_id);
    // Decided before a key is reserved, so a skipped thread leaves nothing in the task manager.
    if (!found) {
      xtoaster::show_select_model_toast(toaster, app);
      continue;
    }
    XLOG_DEBUG(kTarget, "thread_id={}", value.id);
    XLOG_DEBUG(kTarget, "provider={}", found->provider.fmt_debug());
    // The turn outlives this call while `file_paths` only views the caller's storage, so the paths
    // are copied into it.
    ThreadTurn turn{thread,
                    value.id,
                    found->provider.clone(),
                    found->model.clone(),
                    message_content,
                    {file_paths.begin(), file_paths.end()},
                    message_task_manager.read(app).reserve_key(),
                    message_task_manager};
    // Copied out first, since `turn` is moved into the sender and the task is stored under this
    // key at the end.
    GenerationKey key = turn.key;
    // Stays empty for image and video models, whose replies name nothing.
    std::optional<Naming> naming;
    scheduler::Task<vara::Result<void>> sender;
    switch (found->model.kind()) {
      case ai::provider::ModelEntry::Kind::Language: {
        bool searches_itself = found->model.language()->is_web_search_supported;
        if (is_new_conversation) naming = Naming{conversation, conversation_previews, app_state, value.id};
        sender = send_language_model_message(app, std::move(turn), is_web_search_enabled, searches_itself, toaster);
        break;
      }
      case ai::provider::ModelEntry::Kind::Image: sender = send_image_model_message(app, std::move(turn)); break;
      case ai::provider::ModelEntry::Kind::Video: sender = send_video_model_message(app, std::move(turn)); break;
    }
    // `mutable` lets the captures be moved on into the step, so the closure can run only once.
    auto last = app.spawn([sender = std::move(sender), toaster, naming = std::move(naming)](dore::AsyncApp cx) mutable {
      return final_step(std::move(sender), std::move(toaster), std::move(naming), std::move(cx));
    });
    store_task(app, message_task_manager, key, std::move(last));
  }
}

}  // namespace vantrel_ai_chat::vid_irid
