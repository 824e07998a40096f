/*
 * Runs image and video turns through one shared chain that differs only in the steps function it
 * is given. Each steps function starts the turn, awaits its generation on the runtime, and returns
 * to the app to put the content into the message and queue the row. The chain owns the turn and
 * services while the steps borrow them, and it marks the message once the steps have ended,
 * whether they succeeded or not. The two generation functions touch neither thread nor message, so
 * they can also be used outside these chains.
 */
#include "vantrel-ai-chat/vid_irid/conversation/send_media_message.h"

#include "vantrel-ai-chat/xai/content/request_content.h"
#include "vantrel-ai-chat/xai/response/response_content.h"
#include "xfile/file/file.h"
#include "xlog/log/log.h"

namespace vantrel_ai_chat::vid_irid {

namespace {

constexpr std::string_view kImageTarget = "vantrel_ai_chat::vid_irid::conversation::send_image_model_message";
constexpr std::string_view kVideoTarget = "vantrel_ai_chat::vid_irid::conversation::send_video_model_message";

// The request's content from the stored user content: its request form for images.
scheduler::Task<vara::Result<ai::language_model::LanguageModelResponse>> convert_and_generate(
    ai::provider::Provider provider, SharedString model_id, Content user_content, std::int64_t user_message_id,
    std::int64_t assistant_message_id, Services services) {
  ai::image_model::ImageModelRequest request{model_id, xai::to_request_content(user_content), 1,
                                             SharedString("1024x1024")};
  // Logged before the request is moved into the call below.
  XLOG_DEBUG(kImageTarget, "request={}", ai::image_model::debug_text(request));
  XLOG_DEBUG(kImageTarget, "user_message_id={}, assistant_message_id={}", user_message_id, assistant_message_id);
  auto generated = co_await generate_images(std::move(provider), std::move(request), std::move(services));
  co_return generated;
}

// Puts the reply into the message (when it is still there) and queues its row's write.
void store_reply(dore::App& app, const ThreadTurn& turn, std::int64_t message_id, std::optional<Content> content,
                 std::optional<SharedString> provider_message_id, const Services& services) {
  auto message = find_message(app, turn.thread, message_id);
  if (!message) {
    // Without a message nothing would refer to the files already written for this reply, so they
    // are removed and no row write is queued.
    if (content) remove_content_files(app, services, *content);
    return;
  }
  // The content is copied here and moved only into the row write afterwards; swapping the two
  // would show a moved-from value. The notify call tells observers of the message that it changed.
  app.update(*message, [&](xmodels::Message& m, dore::Context<xmodels::Message>& cx) {
    m.content = content;
    cx.notify();
  });
  queue_message_row(app, message_id, std::move(content), std::move(provider_message_id));
}

// Unlike the language steps, a failed provider request is not turned into a toast here: it leaves
// through CO_TRY and becomes the task's error.
scheduler::Task<vara::Result<void>> image_steps(const ThreadTurn& turn, const Services& services,
                                                const dore::AsyncApp& cx) {
  auto started_result = co_await start_turn(turn, false, services, cx);
  StartedTurn started = CO_TRY(std::move(started_result));
  // Arguments are copied into the spawned coroutine, since `turn` is only borrowed. The first
  // CO_TRY covers the spawning, the one after the await covers the generation itself.
  auto generate_task =
      CO_TRY(spawn_runtime(cx, convert_and_generate(turn.provider, turn.model.id(), started.user_content,
                                                    started.user_message_id, started.assistant_message_id, services)));
  auto generated = co_await generate_task;
  auto reply = CO_TRY(std::move(generated));
  // Entities may only be changed through the app, so the runtime's result is brought back here
  // before it is stored.
  auto stored = cx.update([&](dore::App& app) {
    store_reply(app, turn, started.assistant_message_id, std::move(reply.content), std::move(reply.provider_message_id),
                services);
  });
  CO_TRY(std::move(stored));
  co_return vara::Result<void>{};
}

scheduler::Task<vara::Result<void>> video_steps(const ThreadTurn& turn, const Services& services,
                                                const dore::AsyncApp& cx) {
  auto started_result = co_await start_turn(turn, false, services, cx);
  StartedTurn started = CO_TRY(std::move(started_result));
  // The stored user content goes in unconverted, whereas the image path first maps it to its
  // request form. The two optional settings are left unset.
  ai::video_model::VideoModelRequest request{turn.model.id(), started.user_content, std::nullopt, std::nullopt};
  XLOG_DEBUG(kVideoTarget, "user_message_id={}", started.user_message_id);
  XLOG_DEBUG(kVideoTarget, "assistant_message_id={}", started.assistant_message_id);
  XLOG_DEBUG(kVideoTarget, "request={}", ai::video_model::debug_text(request));
  // The log target is a view of a string constant, so it stays valid for as long as the runtime
  // task runs.
  auto job_task = CO_TRY(spawn_runtime(
      cx, generate_video(turn.provider, std::move(request), started.assistant_message_id, services, kVideoTarget)));
  auto job = co_await job_task;
  GeneratedVideo video = CO_TRY(std::move(job));
  auto stored = cx.update([&](dore::App& app) {
    // The job id is handed over as the provider message id, which ties the row to the provider's
    // job.
    store_reply(app, turn, started.assistant_message_id, std::move(video.content), video.video_task_id, services);
  });
  CO_TRY(std::move(stored));
  co_return vara::Result<void>{};
}

using Steps = scheduler::Task<vara::Result<void>> (*)(const ThreadTurn&, const Services&, const dore::AsyncApp&);

// Taking the turn, services and context by value keeps them alive in this frame across each
// suspension of the steps, which hold only references to them.
scheduler::Task<vara::Result<void>> media_chain(Steps steps, ThreadTurn turn, Services services, dore::AsyncApp cx) {
  auto result = co_await steps(turn, services, cx);
  // No separate request failure is passed, because the media steps return each error they meet in
  // `result`.
  finish_turn(cx, turn.thread, turn.assistant_message_id, ended_mark(result));
  co_return result;
}

scheduler::Task<vara::Result<void>> spawn_chain(dore::App& app, Steps steps, ThreadTurn turn) {
  // Services are gathered now, while the app is at hand. The captures are then moved into the
  // chain's own parameters, so the coroutine does not depend on the lambda living on.
  return app.spawn([steps, turn = std::move(turn), services = Services::of(app)](dore::AsyncApp cx) mutable {
    return media_chain(steps, std::move(turn), std::move(services), std::move(cx));
  });
}

}  // namespace

scheduler::Task<vara::Result<ai::language_model::LanguageModelResponse>> generate_images(
    ai::provider::Provider provider, ai::image_model::ImageModelRequest request, Services services) {
  auto requested = co_await ai::image_model::request_image_model(std::move(request), provider, services.sleep);
  auto reply = CO_TRY(std::move(requested));
  // This fills in `reply` while writing its images to the files folder, and reports how many media
  // items there were and how many were stored.
  auto counts =
      co_await xai::compute_response_content(reply, services.http_client, services.files_dir, services.blocking());
  // Every image lost on the way would otherwise leave an empty answer that looks like a success.
  if (counts.media > 0 && counts.stored == 0) {
    // Only a total loss is an error. With 3 images and 0 stored the call fails; with 3 and 1
    // stored the reply is returned; with 0 images, such as a text-only answer, it also passes.
    co_return vara::fail("none of the {} generated images could be saved", counts.media);
  }
  co_return reply;
}

// Four awaits in a fixed order: create the job, wait for it, fetch the body, write the file. Each
// needs the result of the one before, and the first failure ends the sequence with that error.
scheduler::Task<vara::Result<GeneratedVideo>> generate_video(ai::provider::Provider provider,
                                                             ai::video_model::VideoModelRequest request,
                                                             std::int64_t assistant_message_id, Services services,
                                                             std::string_view log_target) {
  // The provider is passed without a move because the waiting and fetching steps use it again.
  auto created = co_await ai::video_model::request_video_model(provider, std::move(request));
  auto job = CO_TRY(std::move(created));
  XLOG_DEBUG(log_target, "assistant_message_id={}", assistant_message_id);
  XLOG_DEBUG(log_target, "video_task_id={}", job.id.view());
  auto finished = co_await ai::video_model::wait_for_video(provider, job.id, services.sleep);
  auto done = CO_TRY(std::move(finished));
  // The URL is a view into `done`, which therefore has to stay in this frame until the fetch has
  // completed.
  auto fetched = co_await ai::video_model::fetch_video_content(provider, done.video_url.view());
  auto body = CO_TRY(std::move(fetched));
  auto written_task =
      xfile::write_async_body_file(services.blocking(), std::move(body), xfile::new_target_path(services.files_dir));
  auto written = co_await written_task;
  xfile::StoredFile file = CO_TRY(std::move(written));
  XLOG_DEBUG(log_target, "file_path={}", file.path.string());
  XLOG_DEBUG(log_target, "file_type={}", xcontent::file_type_text(file.file_type));
  // Path, name and type come from the stored file that the writer returned, not from the target
  // path given to it. A path ending in "files/a1.mp4" gives the name "a1.mp4".
  std::string name = file.path.filename().string();
  co_return GeneratedVideo{job.id, Content::parts({xdb::Part::file(xdb::File{SharedString(xfile::path_text(file.path)),
                                                                             SharedString(name), file.file_type})})};
}

scheduler::Task<vara::Result<void>> send_image_model_message(dore::App& app, ThreadTurn turn) {
  return spawn_chain(app, image_steps, std::move(turn));
}

scheduler::Task<vara::Result<void>> send_video_model_message(dore::App& app, ThreadTurn turn) {
  return spawn_chain(app, video_steps, std::move(turn));
}

}  // namespace vantrel_ai_chat::vid_irid
