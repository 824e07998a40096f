/*
 * Replaces an existing reply by a newly generated one, and stops a running generation on request.
 * The entry point checks thread, model and message at once, marks the reply as awaited and spawns
 * a chain for the model's kind: text is streamed into the message, while an image or video is
 * stored whole. Provider work runs on the runtime and entities change only inside app updates. A
 * chain that runs to its end finishes by setting the status and the mark; a stopped one is dropped
 * by its task, so the stop sets both itself.
 */
#include "vantrel-ai-chat/vid_irid/conversation/regenerate_message.h"

#include "vantrel-ai-chat/vid_irid/conversation/send_conversation_threads_message.h"
#include "vantrel-ai-chat/vid_irid/conversation/send_media_message.h"
#include "vantrel-ai-chat/vid_irid/conversation/stream_reply.h"
#include "vantrel-ai-chat/vid_irid/thread/turn.h"
#include "vantrel-ai-chat/xai/language_model/request_from_message.h"
#include "vantrel-ai-chat/xmodels/debug/debug_text.h"
#include "vantrel-ai-chat/xtoaster/xtoaster.h"
#include "xlog/log/log.h"

namespace vantrel_ai_chat::vid_irid {

namespace {

constexpr std::string_view kLanguageTarget =
    "vantrel_ai_chat::vid_irid::conversation::regenerate_language_model_message";
constexpr std::string_view kImageTarget = "vantrel_ai_chat::vid_irid::conversation::regenerate_image_model_message";
constexpr std::string_view kVideoTarget = "vantrel_ai_chat::vid_irid::conversation::regenerate_video_model_message";

// What a chain carries with it. Provider, model and the web search switch are fixed at the start,
// so changing them in the window does not affect a running generation. The thread is a handle, so
// its messages and settings are read when a step runs.
struct Regeneration {
  dore::Entity<xmodels::Thread> thread;
  std::int64_t message_id = 0;
  ai::provider::Provider provider;
  ai::provider::ModelEntry model;
  bool is_web_search_enabled = false;
  xtoaster::Toaster toaster;
};

// Searches only the conversation on screen; a thread of another one is not found.
std::optional<dore::Entity<xmodels::Thread>> find_thread(const dore::App& app, const AIChatWindowState& state,
                                                         std::int64_t thread_id) {
  return xmodels::vec_find(app, state.conversation.read(app).thread_vec_entity,
                           [&](const xmodels::Thread& t) { return t.id == thread_id; });
}

// ---- Language models ----

scheduler::Task<vara::Result<std::shared_ptr<LiveReply>>> regenerate_request(ai::provider::Provider provider,
                                                                             ai::provider::ModelEntry model,
                                                                             std::vector<xdb::Message> messages,
                                                                             xdb::Thread settings, bool web,
                                                                             std::int64_t message_id) {
  // This runs on the runtime, away from the entities, so messages and settings arrive as values.
  auto request = xai::request_from_message(messages, model, settings, web);
  XLOG_DEBUG(kLanguageTarget, "message_id={}, request={}", message_id, ai::language_model::debug_text(request));
  auto opened = co_await open_reply(std::move(provider), std::move(request));
  co_return opened;
}

// As for a send, a failed provider request is shown here and handed back in `request_failure`.
scheduler::Task<vara::Result<void>> language_steps(const Regeneration& r, std::optional<vara::Error>& request_failure,
                                                   const Services& services, const dore::AsyncApp& cx) {
  // The messages before the reply, as stored; nothing is searched or copied again.
  auto prepared = cx.update([&](dore::App& app) -> vara::Result<std::pair<std::vector<xdb::Message>, xdb::Thread>> {
    // Looked up again although the caller did so: the message can disappear before this step runs.
    if (!find_message(app, r.thread, r.message_id)) {
      xtoaster::show_message_not_found_toast(r.toaster, app);
      return vara::fail("Message not found, message_id={}", r.message_id);
    }
    std::vector<xdb::Message> before;
    // What counts as earlier is decided by id: with messages 4, 5, 6 and 7 and reply 5, only 4 is
    // sent. The entities' values are copied because the request is built on the runtime.
    for (const auto& entity : r.thread.read(app).message_vec_entity.read(app).items) {
      if (entity.read(app).id < r.message_id) before.push_back(entity.read(app));
    }
    return std::pair(std::move(before), r.thread.read(app).row());
  });
  // Two results lie inside each other: the outer one fails when the app update cannot run, the
  // inner one when the message is missing.
  auto ready = CO_TRY(std::move(prepared));
  auto [messages, settings] = CO_TRY(std::move(ready));

  auto request_task = CO_TRY(spawn_runtime(cx, regenerate_request(r.provider, r.model, std::move(messages), settings,
                                                                  r.is_web_search_enabled, r.message_id)));
  auto reply = co_await request_task;
  if (!reply) {
    // The old reply was never touched.
    request_failure = reply.error();
    auto shown = cx.update([&](dore::App& app) { xtoaster::show_toast(reply.error(), r.toaster, app); });
    CO_TRY(std::move(shown));
    // Reported as success because the toast was shown above; an error here would make
    // `finish_regeneration` show another. The mark still learns of the failure through
    // `request_failure`.
    co_return vara::Result<void>{};
  }
  // The old reply stays until the new one brings content.
  auto streamed = co_await stream_reply(std::move(*reply), r.thread, r.message_id, StreamInto::OldReply, services, cx);
  CO_TRY(std::move(streamed));
  XLOG_DEBUG(kLanguageTarget, "response_stream completed");
  co_return vara::Result<void>{};
}

// The last step of every regeneration: a failure is shown as a toast (a failed provider request
// was shown by the streaming already, and is no failure here); the message is finished, marked
// by the failure when there was one (`request_failure` included).
void finish_regeneration(const dore::AsyncApp& cx, const Regeneration& r, const vara::Result<void>& result,
                         std::string_view target, const std::optional<vara::Error>& request_failure = std::nullopt) {
  (void)cx.update([&](dore::App& app) {
    if (!result) {
      XLOG_ERROR(target, "error_message={}", result.error().message());
      xtoaster::show_toast(result.error(), r.toaster, app);
    }
    // Set after a failure too: the status says that nothing is running any more, and the mark
    // below tells how it ended.
    set_async_status(app, r.thread, r.message_id, xdb::AsyncStatus::Kind::Succeeded);
    set_reply_mark(app, r.thread, r.message_id, ended_mark(result, request_failure));
  });
}

scheduler::Task<vara::Result<void>> language_chain(Regeneration r, Services services, dore::AsyncApp cx) {
  std::optional<vara::Error> request_failure;
  // The steps take references into this frame, which stays alive until they are done, and write
  // `request_failure` for the finish to read.
  auto result = co_await language_steps(r, request_failure, services, cx);
  finish_regeneration(cx, r, result, kLanguageTarget, request_failure);
  co_return result;
}

// ---- Image and video models ----

// The nearest user message before the reply, scanning from the end.
std::optional<xdb::Message> preceding_user_message(const dore::App& app, const dore::Entity<xmodels::Thread>& thread,
                                                   std::int64_t message_id) {
  const auto& items = thread.read(app).message_vec_entity.read(app).items;
  // The id check keeps later questions out. With user 1, reply 2, user 3 and reply 4, regenerating
  // reply 2 passes over 4, 3 and 2 and returns message 1; without the check it would return 3.
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    const auto& message = it->read(app);
    if (message.role == xdb::Role::User && message.id < message_id) return message;
  }
  return std::nullopt;
}

// The prompt of the reply, or the failure (its toast shown). `lost_message` and `empty_prompt`
// are the error texts for a missing reply and for a user message without content.
vara::Result<Content> media_prompt(dore::App& app, const Regeneration& r, std::string_view lost_message,
                                   std::string_view empty_prompt) {
  if (!find_message(app, r.thread, r.message_id)) {
    xtoaster::show_message_not_found_toast(r.toaster, app);
    return vara::fail("{}, message_id={}", lost_message, r.message_id);
  }
  auto user = preceding_user_message(app, r.thread, r.message_id);
  if (!user) {
    xtoaster::show_user_message_not_found_toast(r.toaster, app);
    return vara::fail("User message not found, message_id={}", r.message_id);
  }
  // A user message can exist without content, and then there is nothing to generate from.
  if (!user->content) {
    xtoaster::show_user_message_not_found_toast(r.toaster, app);
    return vara::fail("{}, message_id={}", empty_prompt, r.message_id);
  }
  // This one message is the whole prompt; unlike a language model, an image or video model gets no
  // earlier turns.
  return *user->content;
}

// The new content into the message (when still there), its row's write queued.
void store_new_content(dore::App& app, const Regeneration& r, std::optional<Content> content,
                       const Services& services) {
  auto message = find_message(app, r.thread, r.message_id);
  if (!message) {
    // The reply was removed while its files were being made. No message will name them, so they
    // are deleted here.
    if (content) remove_content_files(app, services, *content);
    return;
  }
  app.update(*message, [&](xmodels::Message& m, dore::Context<xmodels::Message>& cx) {
    // Copied, not moved, because the row's write below needs the value as well.
    m.content = content;
    cx.notify();
  });
  // Queued and not awaited, so the chain can finish while the row's write still waits behind
  // earlier ones.
  queue_message_row(app, r.message_id, std::move(content), std::nullopt);
}

// Takes the prompt in an app update, generates on the runtime and stores in a second update. The
// content is replaced only in that last step, so a failure before it leaves the old image in the
// entity and in the row.
scheduler::Task<vara::Result<void>> image_steps(const Regeneration& r, const Services& services,
                                                const dore::AsyncApp& cx) {
  auto prompted =
      cx.update([&](dore::App& app) { return media_prompt(app, r, "Message not found", "User message not found"); });
  auto ready = CO_TRY(std::move(prompted));
  Content prompt = CO_TRY(std::move(ready));
  // One image of a fixed size, the same request as for a first send.
  ai::image_model::ImageModelRequest request{r.model.id(), std::move(prompt), 1, SharedString("1024x1024")};
  XLOG_DEBUG(kImageTarget, "message_id={}", r.message_id);
  XLOG_DEBUG(kImageTarget, "request={}", ai::image_model::debug_text(request));
  // An error from the generation leaves through the CO_TRY below and reaches the user as the toast
  // of `finish_regeneration`.
  auto generate = CO_TRY(spawn_runtime(cx, generate_images(r.provider, std::move(request), services)));
  auto generated = co_await generate;
  auto reply = CO_TRY(std::move(generated));
  XLOG_DEBUG(kImageTarget, "content={}", xmodels::debug::content(reply.content));
  auto stored = cx.update([&](dore::App& app) { store_new_content(app, r, std::move(reply.content), services); });
  CO_TRY(std::move(stored));
  co_return vara::Result<void>{};
}

// The same order as for images, so the old video also stays until a new one is ready.
// `generate_video` also gets the message id and the log target.
scheduler::Task<vara::Result<void>> video_steps(const Regeneration& r, const Services& services,
                                                const dore::AsyncApp& cx) {
  auto prompted = cx.update(
      [&](dore::App& app) { return media_prompt(app, r, "message not found", "User message content is empty"); });
  auto ready = CO_TRY(std::move(prompted));
  Content prompt = CO_TRY(std::move(ready));
  ai::video_model::VideoModelRequest request{r.model.id(), std::move(prompt), std::nullopt, std::nullopt};
  XLOG_DEBUG(kVideoTarget, "message_id={}", r.message_id);
  XLOG_DEBUG(kVideoTarget, "request={}", ai::video_model::debug_text(request));
  auto job =
      CO_TRY(spawn_runtime(cx, generate_video(r.provider, std::move(request), r.message_id, services, kVideoTarget)));
  auto generated = co_await job;
  GeneratedVideo video = CO_TRY(std::move(generated));
  auto stored = cx.update([&](dore::App& app) { store_new_content(app, r, std::move(video.content), services); });
  CO_TRY(std::move(stored));
  co_return vara::Result<void>{};
}

using MediaSteps = scheduler::Task<vara::Result<void>> (*)(const Regeneration&, const Services&, const dore::AsyncApp&);

// Runs either media step function, chosen by pointer, between the same start and end. Everything
// is taken by value because the steps receive references, which must stay valid across their
// suspensions.
scheduler::Task<vara::Result<void>> media_chain(MediaSteps steps, std::string_view target, Regeneration r,
                                                Services services, dore::AsyncApp cx) {
  auto result = co_await steps(r, services, cx);
  finish_regeneration(cx, r, result, target);
  co_return result;
}

// Drops the result, which `finish_regeneration` has already reported, and so gives the manager a
// task without a value. The chain lives in this frame and ends with it.
scheduler::Task<void> regeneration(scheduler::Task<vara::Result<void>> chain) { (void)co_await chain; }

}  // namespace

void regenerate_message(dore::App& app, const dore::Entity<AIChatWindowState>& state, std::int64_t thread_id,
                        std::int64_t message_id, const dore::Entity<app::AppState>& app_state) {
  const AIChatWindowState& s = state.read(app);
  auto thread = find_thread(app, s, thread_id);
  // Nothing is shown here: the thread is no longer in the conversation on screen.
  if (!thread) return;
  const xmodels::Thread& value = thread->read(app);
  // The thread's present choice decides, which need not be the model that wrote the old reply.
  auto model = find_provider_model(app, app_state, value.settings.provider_id, value.settings.model_id);
  if (!model) {
    xtoaster::show_select_model_toast(s.toaster, app);
    return;
  }
  auto message = find_message(app, *thread, message_id);
  if (!message) {
    xtoaster::show_message_not_found_toast(s.toaster, app);
    return;
  }
  // One generation per message: a second one would write into the same reply by turns.
  stop_running_generation(app, s.message_task_manager, message_id);
  // The refusals above return before this point, so a refused call changes no status and stops
  // nothing. Status and mark are set before the chain is spawned, so the message shows as awaited
  // at once.
  set_async_status(app, *thread, message_id, xdb::AsyncStatus::Kind::Awaiting);
  set_reply_mark(app, *thread, message_id, xdb::ReplyMark::generating());

  // The key joins the message and the task: both are filed under it below, which lets a stop that
  // knows only the message id find the task.
  GenerationKey key = s.message_task_manager.read(app).reserve_key();
  Regeneration r{*thread,
                 message_id,
                 model->provider.clone(),
                 model->model.clone(),
                 s.conversation.read(app).is_web_search_enabled,
                 s.toaster};
  // `Services::of` is called now, while the app is at hand; the spawned lambda later works on its
  // own copies.
  auto spawn_media = [&](MediaSteps steps, std::string_view target) {
    return app.spawn([steps, target, r, services = Services::of(app)](dore::AsyncApp cx) mutable {
      return media_chain(steps, target, std::move(r), std::move(services), std::move(cx));
    });
  };
  scheduler::Task<vara::Result<void>> chain;
  // There is no default case, so a compiler that warns about unhandled enum values points here
  // when a kind is added. Without its own case, a new kind would leave the chain empty.
  switch (model->model.kind()) {
    case ai::provider::ModelEntry::Kind::Language:
      chain = app.spawn([r, services = Services::of(app)](dore::AsyncApp cx) mutable {
        return language_chain(std::move(r), std::move(services), std::move(cx));
      });
      break;
    case ai::provider::ModelEntry::Kind::Image: chain = spawn_media(image_steps, kImageTarget); break;
    case ai::provider::ModelEntry::Kind::Video: chain = spawn_media(video_steps, kVideoTarget); break;
  }
  register_message(app, s.message_task_manager, *message, key);
  // The chain is moved into the stored task, which thereby owns the generation: dropping that task
  // is all that a stop has to do.
  store_task(app, s.message_task_manager, key,
             app.spawn([chain = std::move(chain)](dore::AsyncApp) mutable { return regeneration(std::move(chain)); }));
}

void stop_message_generation(dore::App& app, const dore::Entity<AIChatWindowState>& state, std::int64_t thread_id,
                             std::int64_t message_id) {
  const AIChatWindowState& s = state.read(app);
  // When the thread is not on screen only the marking is skipped; the task is still taken by the
  // message id and dropped.
  if (auto thread = find_thread(app, s, thread_id)) {
    // Only a reply being generated is cut by the stop; a finished one keeps its mark.
    auto message = find_message(app, *thread, message_id);
    // Read before the next statement sets Ready, after which it could no longer be told whether
    // the reply was being generated.
    const bool generating = message && message->read(app).async_status.kind == xdb::AsyncStatus::Kind::Awaiting;
    set_async_status(app, *thread, message_id, xdb::AsyncStatus::Kind::Ready);
    if (generating) set_reply_mark(app, *thread, message_id, xdb::ReplyMark::stopped());
  }
  // The task is moved out of the manager here and destroyed only after the update has ended, so
  // the chain's frames are not torn down while the manager is being changed.
  auto task = app.update(s.message_task_manager, [&](MessageTaskManager& m, dore::Context<MessageTaskManager>&) {
    return m.take_for_stop(message_id);
  });
  // Dropping the chain's task cancels every step not yet run.
  task.reset();
}

}  // namespace vantrel_ai_chat::vid_irid
