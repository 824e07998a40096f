/*
 * Creates Kling AI video tasks and asks after them later. The ending of the model id decides the
 * kind of video, and with it the endpoint, the record and the name sent. request_video returns an
 * id made of endpoint and task id, and poll_video takes that id back as the end of its URL, so no
 * state is kept here between the calls. Both sign a new token, send a request and read the reply
 * through read_reply, then map the task's status with status_of.
 */
#include "ai/provider/kling_ai/video_model/video_model.h"

#include <fmt/format.h>

#include "ai/media/exchange.h"
#include "ai/provider/kling_ai/video_model/records.h"
#include "ai/provider/kling_ai/video_model/token.h"
#include "ai/xurl/percent_encoding.h"
#include "xlog/log/log.h"

namespace ai::provider::kling_ai {

using http_client::HeaderMap;
using http_client::HttpBody;
using scheduler::Task;
using video_model::AsyncStatus;
using video_model::VideoModelResponse;

namespace {

constexpr const char* kTarget = "ai::provider::kling_ai::provider";

// Has to agree with video_kind, since model_name cuts off what this returns.
std::string_view suffix_of(VideoKind kind) {
  switch (kind) {
    case VideoKind::TextToVideo: return "-t2v";
    case VideoKind::ImageToVideo: return "-i2v";
    case VideoKind::MotionControl: return "-motion-control";
  }
  return "";
}

// The query path segment of the endpoint a kind's tasks are created at.
std::string_view endpoint_of(VideoKind kind) {
  switch (kind) {
    case VideoKind::TextToVideo: return "text2video";
    case VideoKind::ImageToVideo: return "image2video";
    case VideoKind::MotionControl: return "motion-control";
  }
  return "";
}

// "Bearer " + a token signed now, from the provider's key.
vara::Result<std::string> authorization(const Provider& provider) {
  if (!provider.api_key()) return vara::fail("{}", missing_key_message(provider.name().view()).view());
  auto credentials = TRY(split_credentials(provider.api_key()->view()));
  auto now = TRY(unix_now());
  return media::bearer(sign_token(credentials, now));
}

// A missing status compares unequal to both final ones and so counts as awaiting, like Submitted
// and Processing.
AsyncStatus status_of(std::optional<TaskStatus> status, std::string_view failure) {
  if (status == TaskStatus::Succeed) return AsyncStatus::succeeded();
  if (status == TaskStatus::Failed) return AsyncStatus::errored(failure.empty() ? "Unexpected error" : failure);
  return AsyncStatus::awaiting();
}

// T is the record expected on success; with any other status the body is read as a ResponseError
// and becomes the failure.
template <typename T>
Task<vara::Result<T>> read_reply(http_client::Response response) {
  XLOG_DEBUG(kTarget, "http_response.status={}", response.status);
  if (!xresponse::is_success(response.status)) {
    auto error = co_await media::error_of_response<ResponseError>(std::move(response));
    co_return vara::Unexpected(std::move(error));
  }
  auto text_result = co_await media::read_body_text(response.body);
  auto text = CO_TRY(std::move(text_result));
  XLOG_DEBUG(kTarget, "response_body={}", text);
  co_return xjson::from_str<T>(text);
}

}  // namespace

VideoKind video_kind(std::string_view model_id) {
  if (model_id.ends_with("-t2v")) return VideoKind::TextToVideo;
  if (model_id.ends_with("-i2v")) return VideoKind::ImageToVideo;
  if (model_id.ends_with("-motion-control")) return VideoKind::MotionControl;
  return VideoKind::TextToVideo;
}

// Derives the name sent to the API: "kling-v3.0-t2v" loses its suffix and the ".0" and becomes
// "kling-v3", while "kling-v2.1-master-i2v" becomes "kling-v2-1-master".
std::string model_name(std::string_view model_id) {
  std::string_view suffix = suffix_of(video_kind(model_id));
  // An id of unknown kind counts as text-to-video without having its suffix, hence the check.
  if (model_id.ends_with(suffix)) model_id.remove_suffix(suffix.size());
  // Must come after the suffix is gone and before dots turn into dashes, or ".0" would not be
  // found at the end.
  if (model_id.ends_with(".0")) model_id.remove_suffix(2);
  std::string name(model_id);
  for (char& ch : name)
    if (ch == '.') ch = '-';
  return name;
}

// A coroutine keeps its reference parameters as references, not copies, so the caller must keep
// provider and request alive until the task ends.
Task<vara::Result<VideoModelResponse>> request_video(const Provider& provider,
                                                     const video_model::VideoModelRequest& request) {
  auto bearer = CO_TRY(authorization(provider));
  std::string_view model_id = request.model_id.view();
  VideoKind kind = video_kind(model_id);
  std::string url = xurl::join_endpoint(provider.api_url(), fmt::format("v1/videos/{}", endpoint_of(kind)));
  // Fails before any request is sent. This check also leaves just two kinds for the branches
  // below.
  if (kind == VideoKind::MotionControl)
    co_return vara::fail(
        "Motion control requires video_url, character_orientation, and mode to be provided via provider-specific options");

  std::string prompt = media::content_prompt(request.content);
  std::optional<std::string> sent_prompt;
  // An empty prompt is left unset, so the member is missing from the JSON rather than sent as an
  // empty string.
  if (!prompt.empty()) sent_prompt = std::move(prompt);
  KlingVideoRequest record;
  if (kind == VideoKind::TextToVideo) {
    TextToVideoRequest inner;
    inner.model_name = model_name(model_id);
    inner.prompt = std::move(sent_prompt);
    inner.duration = request.duration;
    inner.aspect_ratio = request.aspect_ratio;
    record = std::move(inner);
  } else {
    ImageToVideoRequest inner;
    inner.model_name = model_name(model_id);
    inner.prompt = std::move(sent_prompt);
    inner.duration = request.duration;
    record = std::move(inner);
  }
  XLOG_DEBUG(kTarget, "api_url={}", url);
  XLOG_DEBUG(kTarget, "request={}", debug_text(record));

  HeaderMap headers;
  headers.append("Content-Type", "application/json");
  headers.append("Authorization", std::move(bearer));
  auto sent_result =
      co_await media::send(provider, "POST", std::move(url), std::move(headers), HttpBody::bytes(to_json(record)));
  auto sent = CO_TRY(std::move(sent_result));
  auto reply_result = co_await read_reply<KlingResponse>(std::move(sent));
  auto reply = CO_TRY(std::move(reply_result));
  // Without a task id there would be nothing to poll, so the reply counts as a failure even with a
  // success status.
  if (!reply.data || !reply.data->task_id) co_return vara::fail("No task_id returned from Kling AI API");

  AsyncStatus status = status_of(reply.data->task_status, "");
  // The endpoint is kept in the id because polling needs it: kind TextToVideo and task "42" give
  // "text2video/42", later queried at "v1/videos/text2video/42".
  std::string id = fmt::format("{}/{}", endpoint_of(kind), *reply.data->task_id);
  XLOG_DEBUG(kTarget, "video_task_id={}", id);
  XLOG_DEBUG(
      kTarget, "task_status={}",
      reply.data->task_status ? "Some(" + xjson::debug_text(*reply.data->task_status) + ")" : std::string("None"));
  XLOG_DEBUG(kTarget, "async_status={}", video_model::debug_text(status));
  co_return VideoModelResponse{SharedString(id), SharedString(), std::move(status)};
}

// The text behind id must stay valid until the task ends, because the view is read again after the
// awaits.
Task<vara::Result<VideoModelResponse>> poll_video(const Provider& provider, std::string_view id) {
  // These are the two prefixes request_video can produce; other ids are turned down before a token
  // is made.
  bool known = id.starts_with("text2video/") || id.starts_with("image2video/");
  if (!known) co_return vara::fail("not a Kling AI video task id: {}", id);
  auto bearer = CO_TRY(authorization(provider));
  std::string url = xurl::join_endpoint(provider.api_url(), fmt::format("v1/videos/{}", id));
  XLOG_DEBUG(kTarget, "video_task_id={}", id);
  XLOG_DEBUG(kTarget, "status_api_url={}", url);
  HeaderMap headers;
  headers.append("Authorization", std::move(bearer));
  auto sent_result = co_await media::send(provider, "GET", std::move(url), std::move(headers), HttpBody::empty());
  auto sent = CO_TRY(std::move(sent_result));
  auto reply_result = co_await read_reply<TaskQueryResponse>(std::move(sent));
  auto reply = CO_TRY(std::move(reply_result));

  std::optional<TaskStatus> task_status;
  std::string failure;
  std::string video_url;
  if (reply.data) {
    task_status = reply.data->task_status;
    if (reply.data->task_status_msg) failure = *reply.data->task_status_msg;
    // Each level may be missing, and the url then stays empty while the status is still reported.
    // Of several videos the first is taken.
    const auto& result = reply.data->task_result;
    if (result && result->videos && !result->videos->empty() && result->videos->front().url)
      video_url = *result->videos->front().url;
  }
  AsyncStatus status = status_of(task_status, failure);
  XLOG_DEBUG(kTarget, "async_status={}", video_model::debug_text(status));
  XLOG_DEBUG(kTarget, "video_url={}", video_url);
  co_return VideoModelResponse{SharedString(id), SharedString(video_url), std::move(status)};
}

}  // namespace ai::provider::kling_ai
