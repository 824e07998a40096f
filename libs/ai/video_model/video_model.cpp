/*
 * Translates video requests into each provider's JSON and the replies back into one id, URL and
 * state. Creating and polling first check the provider kind and key, hand Kling AI to its own
 * module, and share one bearer header step for the rest. Replies pass through json_reply, which
 * looks at the HTTP status before it parses, and are then read with lookups that yield none for a
 * missing or mistyped member, so each caller picks a default or an error. Waiting for a job is a
 * loop over the poll function and keeps no state beyond the attempt number.
 */
#include "ai/video_model/video_model.h"

#include <fmt/format.h>

#include "ai/provider/kling_ai/video_model/video_model.h"
#include "ai/provider/open_ai/video_model/request.h"
#include "ai/xurl/percent_encoding.h"
#include "xjson/xjson.h"
#include "xlog/log/log.h"

namespace ai::video_model {

using http_client::HeaderMap;
using http_client::HttpBody;
using provider::Provider;
using provider::ProviderKind;
using scheduler::Task;

namespace {

constexpr const char* kOpenAITarget = "ai::provider::open_ai::provider";
constexpr const char* kXAITarget = "ai::provider::x_ai::provider";
constexpr const char* kReplicateTarget = "ai::provider::replicate::provider";
constexpr const char* kJobTarget = "ai::video_model::video_model";

using Result = vara::Result<VideoModelResponse>;

// A parsed reply body; its text is kept because the document's strings view it.
struct JsonReply {
  // Declared before the document, so it is destroyed after it and the document's views never
  // outlive their text.
  std::string text;
  xjson::Document document;
};

// The record lives on the heap because the text must keep its address: a short string stores its
// characters inside the object, and moving it would leave the document's views dangling. For the
// same reason the parser reads reply->text, not the parameter.
vara::Result<std::unique_ptr<JsonReply>> parse_reply(std::string text) {
  auto reply = std::make_unique<JsonReply>();
  reply->text = std::move(text);
  reply->document = TRY(xjson::parse(reply->text));
  return reply;
}

// The member `key` of an object node; none when the node is no object or lacks it.
std::optional<xjson::Value> member(std::optional<xjson::Value> object, std::string_view key) {
  // Taking an optional lets lookups be chained: member(member(root, "error"), "message") gives
  // none as soon as one step is missing or is no object.
  if (!object || object->kind() != xjson::Kind::Object) return std::nullopt;
  std::optional<xjson::Value> found;
  // The loop does not stop at the first match, so if a key occurs twice among the children the
  // last one counts.
  for (xjson::Value child : object->children())
    if (child.key() == key) found = child;
  return found;
}

// A string member's text; none when absent or of another type.
std::optional<std::string> string_at(std::optional<xjson::Value> value) {
  if (!value || value->kind() != xjson::Kind::String) return std::nullopt;
  return std::string(value->string());
}

// Treats empty text as absent, so that a following value_or supplies its default: an error message
// of "" becomes "Video request error".
std::optional<std::string> non_empty(std::optional<std::string> text) {
  if (text && text->empty()) return std::nullopt;
  return text;
}

// Status check (with the error record E), UTF-8 body read and JSON parse of one reply.
template <typename E>
Task<vara::Result<std::unique_ptr<JsonReply>>> json_reply(http_client::Response response, const char* target,
                                                          const char* body_log) {
  // The status decides before the body is looked at: a 400 reply that also holds an id is still an
  // error. E says where the provider puts its message.
  if (!xresponse::is_success(response.status)) {
    auto error = co_await media::error_of_response<E>(std::move(response));
    co_return vara::Unexpected(std::move(error));
  }
  auto text_result = co_await media::read_body_text(response.body);
  auto text = CO_TRY(std::move(text_result));
  // Logged before parsing, so that a body that is not JSON can still be seen in the log.
  XLOG_DEBUG(target, "{}={}", body_log, text);
  co_return parse_reply(std::move(text));
}

// Only "succeeded", "failed" and "canceled" end a job. Any other text, such as "starting" or a
// state not known here, counts as awaiting, so the job goes on being polled. The error text is
// used for the two failing states alone.
AsyncStatus replicate_status(std::string_view status, std::optional<std::string> error) {
  if (status == "succeeded") return AsyncStatus::succeeded();
  if (status == "failed" || status == "canceled") return AsyncStatus::errored(error ? *error : "Video request error");
  return AsyncStatus::awaiting();
}

// For the POST requests, which carry a JSON body. The argument is the complete header value,
// scheme included, as media::bearer returns it.
HeaderMap json_headers(std::string authorization) {
  HeaderMap headers;
  headers.append("Content-Type", "application/json");
  headers.append("Authorization", std::move(authorization));
  return headers;
}

// An object of its own because xAI is sent the reference image as {"image":{"url":"..."}}, while
// Replicate gets a plain string.
struct XAIImage {
  std::string url;
};
// Unset optionals are left out of the JSON: a request with only a model and a prompt serializes to
// just those two members.
struct XAIVideoRequest {
  std::string model;
  std::string prompt;
  std::optional<std::string> duration;
  std::optional<std::string> aspect_ratio;
  std::optional<XAIImage> image;
};
// The model is not a member here, since Replicate is told it through the URL or the version.
struct ReplicateVideoInput {
  std::string prompt;
  std::optional<std::string> aspect_ratio;
  std::optional<std::string> duration;
  std::optional<std::string> image;
};
// The version is set only for a model id with a colon; otherwise the URL names the model.
struct ReplicateVideoRequest {
  ReplicateVideoInput input;
  std::optional<std::string> version;
};

}  // namespace
}  // namespace ai::video_model

// These specializations must be declared before the functions below serialize the records, and
// they cannot be written inside ai::video_model, since they specialize a template of another
// namespace. That is why the namespace is closed here and reopened afterwards.
template <>
struct xjson::Describe<ai::video_model::XAIImage> {
  static auto description() {
    return record<ai::video_model::XAIImage>("Image", field("url", &ai::video_model::XAIImage::url));
  }
};
template <>
struct xjson::Describe<ai::video_model::XAIVideoRequest> {
  static auto description() {
    using R = ai::video_model::XAIVideoRequest;
    // The fields are written in the order listed here, and the strings are the names sent to the
    // provider; renaming a C++ member alone leaves the request unchanged.
    return record<R>("Request", field("model", &R::model), field("prompt", &R::prompt), field("duration", &R::duration),
                     field("aspect_ratio", &R::aspect_ratio), field("image", &R::image));
  }
};
template <>
struct xjson::Describe<ai::video_model::ReplicateVideoInput> {
  static auto description() {
    using R = ai::video_model::ReplicateVideoInput;
    // Aspect ratio comes before duration here, the reverse of the xAI record.
    return record<R>("Input", field("prompt", &R::prompt), field("aspect_ratio", &R::aspect_ratio),
                     field("duration", &R::duration), field("image", &R::image));
  }
};
template <>
struct xjson::Describe<ai::video_model::ReplicateVideoRequest> {
  static auto description() {
    using R = ai::video_model::ReplicateVideoRequest;
    return record<R>("Request", field("input", &R::input), field("version", &R::version));
  }
};

namespace ai::video_model {
namespace {

// The reference parameters stay valid across the suspensions because request_video_model keeps the
// request in its own coroutine frame while it awaits this task.
Task<Result> request_open_ai(const Provider& provider, const VideoModelRequest& request, std::string authorization) {
  // The conversion can refuse the request, for instance for an unknown model id, and then nothing
  // is sent. A duration or size it does not accept is left out instead: "5" yields a body without
  // "seconds".
  auto record = CO_TRY(provider::open_ai::video_request_from(request));
  XLOG_DEBUG(kOpenAITarget, "request={}", xjson::debug_text(record));
  std::string url = xurl::join_endpoint(provider.api_url(), "v1/videos");
  XLOG_DEBUG(kOpenAITarget, "api_url={}", url);
  auto sent_result = co_await media::send(provider, "POST", std::move(url), json_headers(std::move(authorization)),
                                          HttpBody::bytes(xjson::to_string(record)));
  auto sent = CO_TRY(std::move(sent_result));
  XLOG_DEBUG(kOpenAITarget, "http_response.status={}", sent.status);
  auto reply_result = co_await json_reply<xresponse::ResponseError>(std::move(sent), kOpenAITarget, "response_body");
  auto reply = CO_TRY(std::move(reply_result));
  auto root = reply->document.root();
  auto id = string_at(member(root, "id"));
  if (!id) co_return vara::fail("no id returned from OpenAI video generation API");
  XLOG_DEBUG(kOpenAITarget, "video_task_id={}", *id);
  // The reported state is only logged. A new job is answered as awaiting whatever the reply says,
  // and its real state comes from the first poll.
  XLOG_DEBUG(kOpenAITarget, "status={}", string_at(member(root, "status")).value_or("queued"));
  co_return VideoModelResponse{SharedString(*id), SharedString(), AsyncStatus::awaiting()};
}

// Duration and aspect ratio are passed on as given, without a check against accepted values. The
// job id is read from "request_id", so a reply with only "id" fails.
Task<Result> request_x_ai(const Provider& provider, const VideoModelRequest& request, std::string authorization) {
  XAIVideoRequest record;
  record.model = request.model_id.str();
  record.prompt = media::content_prompt(request.content);
  record.duration = request.duration;
  record.aspect_ratio = request.aspect_ratio;
  // One reference image is sent, the first remote file of the content; later ones are ignored, and
  // without one the member is left out.
  if (auto url = media::first_remote_file_url(request.content)) record.image = XAIImage{std::move(*url)};
  XLOG_DEBUG(kXAITarget, "model_id={}", record.model);
  XLOG_DEBUG(kXAITarget, "prompt={}", record.prompt);
  std::string body = xjson::to_string(record);
  XLOG_DEBUG(kXAITarget, "request={}", body);
  HeaderMap headers = json_headers(std::move(authorization));
  auto sent_result =
      co_await media::send(provider, "POST", xurl::join_endpoint(provider.api_url(), "v1/videos/generations"),
                           std::move(headers), HttpBody::bytes(std::move(body)));
  auto sent = CO_TRY(std::move(sent_result));
  XLOG_DEBUG(kXAITarget, "http_response.status={}", sent.status);
  auto reply_result = co_await json_reply<xresponse::ResponseError>(std::move(sent), kXAITarget, "response_body");
  auto reply = CO_TRY(std::move(reply_result));
  auto id = string_at(member(reply->document.root(), "request_id"));
  if (!id) co_return vara::fail("no request_id returned from xAI video generation API");
  XLOG_DEBUG(kXAITarget, "request_id={}", *id);
  co_return VideoModelResponse{SharedString(*id), SharedString(), AsyncStatus::awaiting()};
}

// The create reply's state is used here, unlike for OpenAI and xAI, so the answer may already be
// an ended job.
Task<Result> request_replicate(const Provider& provider, const VideoModelRequest& request, std::string authorization) {
  std::string_view model_id = request.model_id.view();
  XLOG_DEBUG(kReplicateTarget, "model_id={}", model_id);
  ReplicateVideoRequest record;
  record.input.prompt = media::content_prompt(request.content);
  XLOG_DEBUG(kReplicateTarget, "prompt={}", record.input.prompt);
  // A colon separates the model from a pinned version. "owner/model:v1" is posted to predictions
  // with version "v1", while "owner/model" is posted to models/owner/model/predictions without a
  // version.
  std::size_t colon = model_id.find(':');
  std::string url = colon != std::string_view::npos
                        ? xurl::join_endpoint(provider.api_url(), "predictions")
                        : xurl::join_endpoint(provider.api_url(), fmt::format("models/{}/predictions", model_id));
  XLOG_DEBUG(kReplicateTarget, "prediction_url={}", url);
  // Everything after the first colon belongs to the version, further colons included:
  // "owner/model:v1:extra" gives "v1:extra".
  if (colon != std::string_view::npos) record.version = std::string(model_id.substr(colon + 1));
  XLOG_DEBUG(kReplicateTarget, "version_option={}",
             record.version ? "Some(" + *record.version + ")" : std::string("None"));
  record.input.aspect_ratio = request.aspect_ratio;
  record.input.duration = request.duration;
  record.input.image = media::first_remote_file_url(request.content);
  XLOG_DEBUG(kReplicateTarget, "input={}", xjson::to_string(record.input));
  std::string body = xjson::to_string(record);
  XLOG_DEBUG(kReplicateTarget, "body={}", body);
  auto sent_result = co_await media::send(provider, "POST", std::move(url), json_headers(std::move(authorization)),
                                          HttpBody::bytes(std::move(body)));
  auto sent = CO_TRY(std::move(sent_result));
  XLOG_DEBUG(kReplicateTarget, "create_response_status={}", sent.status);
  auto reply_result =
      co_await json_reply<xresponse::ReplicateDetailError>(std::move(sent), kReplicateTarget, "create_response_body");
  auto reply = CO_TRY(std::move(reply_result));
  auto root = reply->document.root();
  auto id = string_at(member(root, "id"));
  if (!id) co_return vara::fail("no id returned from Replicate video generation API");
  std::string raw_status = string_at(member(root, "status")).value_or("starting");
  // No error text is passed, so a prediction that is reported failed or canceled at once carries
  // the general message. A missing status counts as "starting" and thus as awaiting.
  AsyncStatus status = replicate_status(raw_status, std::nullopt);
  XLOG_DEBUG(kReplicateTarget, "prediction_id={}", *id);
  XLOG_DEBUG(kReplicateTarget, "raw_status={}", raw_status);
  XLOG_DEBUG(kReplicateTarget, "async_status={}", debug_text(status));
  // The URL stays empty even for a prediction that has already succeeded; polling is what supplies
  // it.
  co_return VideoModelResponse{SharedString(*id), SharedString(), std::move(status)};
}

// The dispatchers rely on this list: their default branches treat whatever is left as Replicate. A
// kind added here needs its own case in both, or its requests would be built as Replicate's.
bool has_video(ProviderKind kind) {
  return kind == ProviderKind::OpenAI || kind == ProviderKind::XAI || kind == ProviderKind::Replicate ||
         kind == ProviderKind::KlingAI;
}

}  // namespace

// The request is taken by value so that it lives in this frame while the provider functions work
// on references to it.
Task<Result> request_video_model(const Provider& provider, VideoModelRequest request) {
  if (!has_video(provider.kind())) co_return vara::fail("{} does not support video request", provider.name().view());
  // Kling AI leaves before the key check and the bearer step, because its key is an
  // access_key:secret_key pair from which its own module signs a token.
  if (provider.kind() == ProviderKind::KlingAI) co_return co_await provider::kling_ai::request_video(provider, request);
  if (!provider.api_key()) co_return vara::fail("{}", media::missing_key_text(provider));
  auto authorization = CO_TRY(media::bearer(provider.api_key()->view()));
  switch (provider.kind()) {
    case ProviderKind::OpenAI: co_return co_await request_open_ai(provider, request, std::move(authorization));
    case ProviderKind::XAI: co_return co_await request_x_ai(provider, request, std::move(authorization));
    // Only Replicate can arrive here: has_video has refused the unsupported kinds and Kling AI has
    // already returned.
    default: co_return co_await request_replicate(provider, request, std::move(authorization));
  }
}

Task<Result> poll_video_model_status(const Provider& provider, std::string_view id_view) {
  // Copied before the first suspension, so that the rest of the poll does not depend on the
  // caller's text.
  std::string id(id_view);
  ProviderKind kind = provider.kind();
  // Kling AI ids carry their endpoint, as in "text2video/T2", and only its own module takes them
  // apart.
  if (kind == ProviderKind::KlingAI) co_return co_await provider::kling_ai::poll_video(provider, id);
  if (!has_video(kind)) co_return vara::fail("{} does not support check video generation", provider.name().view());
  if (!provider.api_key()) co_return vara::fail("{}", media::missing_key_text(provider));
  auto authorization = CO_TRY(media::bearer(provider.api_key()->view()));

  std::string api_url = provider.api_url().str();
  const char* target = kind == ProviderKind::OpenAI ? kOpenAITarget
                       : kind == ProviderKind::XAI  ? kXAITarget
                                                    : kReplicateTarget;
  // For the id "job-1" this gives predictions/job-1 at Replicate and v1/videos/job-1 at OpenAI and
  // xAI.
  std::string url = kind == ProviderKind::Replicate ? xurl::join_endpoint(api_url, fmt::format("predictions/{}", id))
                                                    : xurl::join_endpoint(api_url, fmt::format("v1/videos/{}", id));
  XLOG_DEBUG(target, "{}={}", kind == ProviderKind::XAI ? "task_id" : "video_task_id", id);
  XLOG_DEBUG(target, "{}={}", kind == ProviderKind::OpenAI ? "api_url" : "status_api_url", url);
  // A poll has no body, so it gets the authorization alone and no content type.
  HeaderMap headers;
  headers.append("Authorization", std::move(authorization));
  auto sent_result = co_await media::send(provider, "GET", std::move(url), std::move(headers), HttpBody::empty());
  auto sent = CO_TRY(std::move(sent_result));
  XLOG_DEBUG(target, "{}={}", kind == ProviderKind::Replicate ? "status_response_status" : "http_response.status",
             sent.status);
  // g++ 12 destroys the temporaries of a co_await inside a conditional expression twice.
  vara::Result<std::unique_ptr<JsonReply>> reply_result;
  // The two error records differ in where the message is: Replicate sends {"detail":"..."}, the
  // others {"error":{"message":"..."}}.
  if (kind == ProviderKind::Replicate) {
    reply_result = co_await json_reply<xresponse::ReplicateDetailError>(std::move(sent), target, "response_body");
  } else {
    reply_result = co_await json_reply<xresponse::ResponseError>(std::move(sent), target, "response_body");
  }
  auto reply = CO_TRY(std::move(reply_result));
  auto root = reply->document.root();

  std::string status;
  std::optional<std::string> error_message;
  std::string video_url;
  AsyncStatus async_status = AsyncStatus::awaiting();
  // State names are compared exactly, so "Completed" is not "completed" and leaves the job
  // awaiting, as does a missing or non-string status. A failed job is still a successful poll: the
  // failure travels in async_status.
  switch (kind) {
    case ProviderKind::OpenAI:
      status = string_at(member(root, "status")).value_or("queued");
      error_message = non_empty(string_at(member(member(root, "error"), "message")));
      // Built from the API URL and the id, not read from the reply, so it is set in every state,
      // even for a failed job. Callers have to look at the state before using it.
      video_url = xurl::join_endpoint(api_url, fmt::format("v1/videos/{}/content", id));
      if (status == "completed") async_status = AsyncStatus::succeeded();
      if (status == "failed") async_status = AsyncStatus::errored(error_message.value_or("Video request error"));
      break;
    case ProviderKind::XAI:
      status = string_at(member(root, "status")).value_or("pending");
      error_message = non_empty(string_at(member(member(root, "error"), "message")));
      // A finished job without a URL is passed on as succeeded with an empty one; wait_for_video
      // turns that into an error.
      video_url = non_empty(string_at(member(member(root, "video"), "url"))).value_or("");
      if (status == "done") async_status = AsyncStatus::succeeded();
      if (status == "expired" || status == "failed")
        async_status = AsyncStatus::errored(error_message.value_or("Unexpected error"));
      break;
    default:
      status = string_at(member(root, "status")).value_or("starting");
      error_message = non_empty(string_at(member(root, "error")));
      video_url = non_empty(string_at(member(root, "output"))).value_or("");
      async_status = replicate_status(status, error_message);
      break;
  }
  XLOG_DEBUG(target, "status={}", status);
  XLOG_DEBUG(target, "error_message={}", error_message.value_or(""));
  XLOG_DEBUG(target, "async_status={}", debug_text(async_status));
  XLOG_DEBUG(target, "video_url={}", video_url);
  // The id is the caller's, not one from the reply, so replies without an id are accepted.
  co_return VideoModelResponse{SharedString(id), SharedString(video_url), std::move(async_status)};
}

Task<vara::Result<HttpBody>> fetch_video_content(const Provider& provider, std::string_view video_url) {
  HeaderMap headers;
  // Only OpenAI's content endpoint needs the key. The URLs of the other providers may lie on a
  // storage host, which must not receive it.
  if (provider.kind() == ProviderKind::OpenAI && provider.api_key()) {
    auto authorization = CO_TRY(media::bearer(provider.api_key()->view()));
    headers.append("Authorization", std::move(authorization));
  }
  auto sent_result =
      co_await media::send(provider, "GET", std::string(video_url), std::move(headers), HttpBody::empty());
  auto sent = CO_TRY(std::move(sent_result));
  co_return co_await media::bytes_response(std::move(sent));
}

// With 120 attempts of 5 seconds each, the waiting adds up to 600 seconds, not counting the time
// of the polls. The sleep is passed in, so tests can run all attempts without waiting.
Task<Result> wait_for_video(const Provider& provider, SharedString id, media::Sleep sleep) {
  for (int attempt = 0; attempt < kMaxPollAttempts; ++attempt) {
    XLOG_DEBUG(kJobTarget, "attempt={}", attempt);
    // The wait comes before each poll, the first included, so a job that is already finished is
    // also noticed only after one interval.
    co_await sleep(kPollInterval);
    auto polled = co_await poll_video_model_status(provider, id.view());
    // One failed poll ends the wait, even if the job itself is still running at the provider.
    if (!polled) co_return polled;
    XLOG_DEBUG(kJobTarget, "async_status={}", debug_text(polled->async_status));
    const auto& status = polled->async_status.value;
    if (std::holds_alternative<AsyncStatus::Succeeded>(status)) {
      if (polled->video_url.view().empty()) co_return vara::fail("Empty video_url, video_task_id={}", id.view());
      XLOG_DEBUG(kJobTarget, "video_url={}", polled->video_url.view());
      co_return polled;
    }
    // Here a job failure, until now a value inside a successful poll, becomes an error of the
    // whole wait.
    if (const auto* errored = std::get_if<AsyncStatus::Errored>(&status)) {
      XLOG_DEBUG(kJobTarget, "error={}", errored->message.view());
      co_return vara::fail("{}", errored->message.view());
    }
  }
  // The id is part of the message because the job may still finish later and can then be looked up
  // by it.
  co_return vara::fail("Request video timed out, video_task_id={}", id.view());
}

}  // namespace ai::video_model
