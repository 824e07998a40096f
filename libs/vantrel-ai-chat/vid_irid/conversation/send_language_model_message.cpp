/*
 * Runs one language-model turn as an app task. The task's coroutine owns the turn, toaster and
 * services, and lends them by reference to the steps. Those steps start the turn, copy the
 * thread's messages on the app side, open the reply on the runtime, then stream it into the
 * assistant message. Errors travel as returned values, so control comes back to the chain, which
 * marks the message last.
 */
#include "vantrel-ai-chat/vid_irid/conversation/send_language_model_message.h"

#include "vantrel-ai-chat/vid_irid/conversation/stream_reply.h"
#include "vantrel-ai-chat/xai/language_model/request_from_message.h"
#include "xlog/log/log.h"

namespace vantrel_ai_chat::vid_irid {

namespace {

constexpr std::string_view kTarget = "vantrel_ai_chat::vid_irid::conversation::send_language_model_message";

// Parameters are taken by value because this coroutine is spawned onto the runtime and must not
// refer to app-side entities.
scheduler::Task<vara::Result<std::shared_ptr<LiveReply>>> request_reply(
    ai::provider::Provider provider, ai::provider::ModelEntry model, std::vector<xdb::Message> messages,
    xdb::Thread settings, bool is_web_search_enabled, StartedTurn started) {
  auto request = xai::request_from_message(messages, model, settings, is_web_search_enabled);
  XLOG_DEBUG(kTarget, "request={}", ai::language_model::debug_text(request));
  XLOG_DEBUG(kTarget, "user_message_id={}", started.user_message_id);
  XLOG_DEBUG(kTarget, "assistant_message_id={}", started.assistant_message_id);
  auto opened = co_await open_reply(std::move(provider), std::move(request));
  co_return opened;
}

// A failed provider request is shown by its own toast here and is no failure of the steps; it is
// handed back in `request_failure`, for the reply's mark.
scheduler::Task<vara::Result<void>> language_steps(const ThreadTurn& turn, bool is_web_search_enabled,
                                                   bool is_model_web_search_supported, const xtoaster::Toaster& toaster,
                                                   std::optional<vara::Error>& request_failure,
                                                   const Services& services, const dore::AsyncApp& cx) {
  // The second argument is true only when search is wanted and the model lacks its own: enabled
  // with no support gives true, enabled with support gives false. The request below still receives
  // the plain enabled flag in both cases.
  auto started_result =
      co_await start_turn(turn, is_web_search_enabled && !is_model_web_search_supported, services, cx);
  StartedTurn started = CO_TRY(std::move(started_result));

  // The request is built on the runtime from a copy of the thread: attachments are read there.
  auto snapshot = cx.update([&](dore::App& app) {
    // Read after start_turn has finished, so the copy holds the thread as that step left it.
    const xmodels::Thread& thread = turn.thread.read(app);
    std::vector<xdb::Message> messages;
    for (const auto& message : thread.message_vec_entity.read(app).items) messages.push_back(message.read(app));
    return std::pair(std::move(messages), thread.row());
  });
  auto [messages, settings] = CO_TRY(std::move(snapshot));
  // Two failures are kept apart: a task that cannot be spawned leaves through CO_TRY as this
  // task's error, while an error inside the awaited reply takes the toast path below.
  auto request_task = CO_TRY(spawn_runtime(
      cx, request_reply(turn.provider, turn.model, std::move(messages), settings, is_web_search_enabled, started)));
  auto reply = co_await request_task;
  if (!reply) {
    // Recorded before the toast, so the mark still learns of the failure if the app update itself
    // fails.
    request_failure = reply.error();
    auto shown = cx.update([&](dore::App& app) { xtoaster::show_toast(reply.error(), toaster, app); });
    CO_TRY(std::move(shown));
    co_return vara::Result<void>{};
  }
  auto streamed = co_await stream_reply(std::move(*reply), turn.thread, started.assistant_message_id,
                                        StreamInto::EmptyMessage, services, cx);
  CO_TRY(std::move(streamed));
  XLOG_DEBUG(kTarget, "response_stream completed, thread_id={}", turn.thread_id);
  co_return vara::Result<void>{};
}

scheduler::Task<vara::Result<void>> language_chain(ThreadTurn turn, bool is_web_search_enabled,
                                                   bool is_model_web_search_supported, xtoaster::Toaster toaster,
                                                   Services services, dore::AsyncApp cx) {
  std::optional<vara::Error> request_failure;
  auto result = co_await language_steps(turn, is_web_search_enabled, is_model_web_search_supported, toaster,
                                        request_failure, services, cx);
  // Both values are needed: after a failed provider request `result` is a success and only
  // `request_failure` tells that the turn went wrong.
  finish_turn(cx, turn.thread, turn.assistant_message_id, ended_mark(result, request_failure));
  co_return result;
}

}  // namespace

scheduler::Task<vara::Result<void>> send_language_model_message(dore::App& app, ThreadTurn turn,
                                                                bool is_web_search_enabled,
                                                                bool is_model_web_search_supported,
                                                                xtoaster::Toaster toaster) {
  return app.spawn([turn = std::move(turn), is_web_search_enabled, is_model_web_search_supported,
                    toaster = std::move(toaster), services = Services::of(app)](dore::AsyncApp cx) mutable {
    return language_chain(std::move(turn), is_web_search_enabled, is_model_web_search_supported, std::move(toaster),
                          std::move(services), std::move(cx));
  });
}

}  // namespace vantrel_ai_chat::vid_irid
