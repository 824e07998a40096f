/*
 * Sends an image request to one of five providers and turns the reply into a LanguageModelResponse
 * made of content parts. request_image_model checks the provider's kind and key, then hands over
 * to the function for that kind, which builds the body, posts it through media::send and maps the
 * reply. OpenAI and xAI answer with JSON that lists the images, Stability and Hugging Face with
 * the image bytes themselves, and Replicate with a prediction that is polled until it ends.
 * Failures travel back as a failed Result, mostly through CO_TRY; the requests share no state.
 */
#include "ai/image_model/image_model.h"

#include <fmt/format.h>

#include "ai/language_model/request.h"
#include "ai/media/base64.h"
#include "ai/provider/open_ai/image_model/records.h"
#include "ai/provider/replicate/prediction.h"
#include "ai/provider/x_ai/image_model/response.h"
#include "ai/xurl/percent_encoding.h"
#include "http-client/http_client/multipart.h"
#include "xlog/log/log.h"

namespace ai::image_model {

using http_client::HeaderMap;
using http_client::HttpBody;
using language_model::LanguageModelResponse;
using provider::Provider;
using provider::ProviderKind;
using scheduler::Task;
using xcontent::Part;

namespace {

constexpr const char* kOpenAITarget = "ai::provider::open_ai::provider";
constexpr const char* kReplicateTarget = "ai::provider::replicate::provider";
constexpr const char* kReplicateRequestTarget = "ai::provider::replicate::image_model::request";
constexpr const char* kStabilityTarget = "ai::provider::stability::provider";
constexpr const char* kHuggingFaceTarget = "ai::provider::hugging_face::provider";

using Result = vara::Result<LanguageModelResponse>;

// An empty list is accepted: a reply without images becomes a response with no parts, not an
// error.
LanguageModelResponse parts_response(xcontent::Content::Parts parts) {
  return LanguageModelResponse{std::nullopt, xcontent::Content::parts(std::move(parts))};
}

// Called before the image is pushed, so the revised prompt stands right ahead of the image it
// belongs to.
void push_revised_prompt(xcontent::Content::Parts& parts, const std::optional<std::string>& revised_prompt) {
  if (revised_prompt) parts.push_back(Part::text(*revised_prompt));
}

// Passes the address on as it is; nothing is downloaded here.
Part remote_file(std::string_view url) { return Part{Part::RemoteFile{SharedString(url)}}; }

// The Base64 text of the embedded files, in their order; parts of another kind are skipped, and
// content that isn't made of parts gives an empty list. The views point into `content`, which has
// to outlive them.
std::vector<std::string_view> attachments_of(const xcontent::Content& content) {
  std::vector<std::string_view> out;
  if (const auto* parts = content.as_parts()) {
    for (const auto& part : *parts)
      if (const auto* file = std::get_if<Part::Base64File>(&part.kind)) out.push_back(file->base64.view());
  }
  return out;
}

// Headers with the key first, then the given content headers.
vara::Result<HeaderMap> keyed_headers(std::string_view api_key,
                                      std::initializer_list<std::pair<const char*, std::string>> rest) {
  HeaderMap headers;
  // A key that can't be made into a header value fails here, before anything is sent. On success
  // the Authorization header is present, which the polling in request_replicate depends on.
  headers.append("Authorization", TRY(media::bearer(api_key)));
  for (const auto& [name, value] : rest) headers.append(name, value);
  return headers;
}

// The parameters are references and a view that must stay valid across each co_await;
// request_image_model keeps them alive by awaiting this task in its own frame.
Task<Result> request_open_ai(const ImageModelRequest& request, const Provider& provider, std::string_view api_key) {
  auto model = provider::open_ai::parse_image_model(request.model_id.view());
  // The parsed model decides the endpoint and the reply's type below, so an unknown id ends the
  // request before it is sent.
  if (!model) co_return vara::fail("model id should be valid");
  std::string prompt = media::content_prompt(request.content);

  provider::open_ai::ImageRequest record;
  record.model = request.model_id.str();
  record.n = request.n;
  record.prompt = prompt;
  record.size = request.size.str();
  XLOG_DEBUG(kOpenAITarget, "request={}", xjson::debug_text(record));

  auto attachments = attachments_of(request.content);
  // The edits endpoint is chosen for a GPT image model with at least one attachment and takes a
  // multipart form; the other cases go to the generations endpoint as JSON.
  bool edits = provider::open_ai::is_gpt_image(*model) && !attachments.empty();
  std::string url = xurl::join_endpoint(provider.api_url(), edits ? "v1/images/edits" : "v1/images/generations");
  XLOG_DEBUG(kOpenAITarget, "api_url={}", url);

  HttpBody body;
  std::string content_type;
  if (edits) {
    std::vector<http_client::FormPart> form_parts;
    form_parts.push_back({"model", std::string("text/plain;charset=UTF-8"), std::nullopt, record.model});
    form_parts.push_back({"prompt", std::string("text/plain;charset=UTF-8"), std::nullopt, prompt});
    for (std::size_t i = 0; i < attachments.size(); ++i) {
      // An attachment that cannot be decoded would silently vanish from what the user sent.
      auto bytes = media::decode_base64(attachments[i]);
      if (!bytes) co_return vara::fail("attached image {} is not valid Base64", i + 1);
      // Each attachment becomes a part with the same field name, "image". File names count from 0
      // and the error text above from 1, so the first attachment is "0.png" but is reported as
      // "attached image 1".
      form_parts.push_back({"image", std::string("image/png"), fmt::format("{}.png", i), std::move(*bytes)});
    }
    auto form = http_client::MultipartForm::with_random_boundary(std::move(form_parts));
    // Has to come from the same form object that is encoded below: the header names the random
    // boundary that separates the parts in the body.
    content_type = form.content_type();
    body = HttpBody::bytes(form.encode());
  } else {
    content_type = "application/json";
    body = HttpBody::bytes(xjson::to_string(record));
  }
  auto headers = CO_TRY(keyed_headers(api_key, {{"Content-Type", content_type}}));
  auto sent_result = co_await media::send(provider, "POST", std::move(url), std::move(headers), std::move(body));
  auto sent = CO_TRY(std::move(sent_result));

  xcontent::Content::Parts parts;
  // The reply's type follows the model, not the endpoint: GPT image models deliver the data itself
  // in b64_json, the others a URL. Edits and generations of a GPT image model are therefore read
  // alike.
  if (provider::open_ai::is_gpt_image(*model)) {
    auto reply_result =
        co_await media::read_json_response<provider::open_ai::GptImageResponse, xresponse::ResponseError>(
            std::move(sent));
    auto reply = CO_TRY(std::move(reply_result));
    for (const auto& image : reply.data) {
      push_revised_prompt(parts, image.revised_prompt);
      parts.push_back(Part{Part::Base64File{SharedString(image.b64_json)}});
    }
  } else {
    auto reply_result =
        co_await media::read_json_response<provider::open_ai::DALLEResponse, xresponse::ResponseError>(std::move(sent));
    auto reply = CO_TRY(std::move(reply_result));
    for (const auto& image : reply.data) {
      push_revised_prompt(parts, image.revised_prompt);
      parts.push_back(remote_file(image.url));
    }
  }
  co_return parts_response(std::move(parts));
}

Task<Result> request_x_ai(const ImageModelRequest& request, const Provider& provider, std::string_view api_key) {
  if (!provider::x_ai::is_image_model(request.model_id.view()))
    co_return vara::fail(vara::Error("model id should be valid").context("api request should be valid"));
  // Reuses the OpenAI record for the body and fills in model, n and prompt.
  provider::open_ai::ImageRequest record;
  record.model = request.model_id.str();
  record.n = request.n;
  record.prompt = media::content_prompt(request.content);
  auto headers = CO_TRY(keyed_headers(api_key, {{"Content-Type", "application/json"}}));
  auto sent_result =
      co_await media::send(provider, "POST", xurl::join_endpoint(provider.api_url(), "v1/images/generations"),
                           std::move(headers), HttpBody::bytes(xjson::to_string(record)));
  auto sent = CO_TRY(std::move(sent_result));
  auto reply_result =
      co_await media::read_json_response<provider::x_ai::ImageResponse, xresponse::ResponseError>(std::move(sent));
  auto reply = CO_TRY(std::move(reply_result));
  xcontent::Content::Parts parts;
  for (const auto& image : reply.data) {
    push_revised_prompt(parts, image.revised_prompt);
    parts.push_back(remote_file(image.url));
  }
  co_return parts_response(std::move(parts));
}

using provider::replicate::Prediction;
using provider::replicate::PredictionStatus;

// The body is logged before it is decoded, so the text is read first and decoded from there.
Task<vara::Result<Prediction>> read_prediction(http_client::Response response) {
  // Copied before the body is read, because the decoding at the end needs it next to the text: the
  // body is either a Prediction or a ReplicateDetailError.
  std::uint16_t status = response.status;
  auto text_result = co_await media::read_body_text(response.body);
  auto text = CO_TRY(std::move(text_result));
  XLOG_DEBUG(kReplicateTarget, "response_body={}", text);
  co_return xresponse::read_json_body<Prediction, xresponse::ReplicateDetailError>(status, text);
}

Task<Result> request_replicate(const ImageModelRequest& request, const Provider& provider, std::string_view api_key,
                               const media::Sleep& sleep) {
  std::string_view model_id = request.model_id.view();
  XLOG_DEBUG(kReplicateTarget, "model_id={}", model_id);
  // A colon separates the model from a pinned version. "owner/name:abc" posts to "predictions"
  // with version "abc" in the body; "owner/name" posts to "models/owner/name/predictions" and
  // leaves the version out.
  std::size_t colon = model_id.find(':');
  std::string api_url = provider.api_url().str();
  std::string url = xurl::join_endpoint(
      api_url, colon != std::string_view::npos ? "predictions" : fmt::format("models/{}/predictions", model_id));
  XLOG_DEBUG(kReplicateTarget, "prediction_url={}", url);
  // Used for the log line alone. Without a colon the count is npos, so substr gives the whole id.
  std::string_view model_part = model_id.substr(0, colon);
  std::optional<std::string> version;
  if (colon != std::string_view::npos) version = std::string(model_id.substr(colon + 1));
  XLOG_DEBUG(kReplicateRequestTarget, "model_id_part={}", model_part);
  XLOG_DEBUG(kReplicateRequestTarget, "version_part={}", version ? *version : std::string("None"));

  provider::replicate::ImageRequest record;
  record.input.prompt = media::content_prompt(request.content);
  // A count of 0 or 1 isn't sent and leaves the number to the model's own default; 2 or more is
  // passed on.
  if (request.n >= 2) record.input.num_outputs = request.n;
  // An empty size means that none was asked for, so the field stays unset.
  if (!request.size.view().empty()) record.input.size = request.size.str();
  record.version = std::move(version);
  std::string json = xjson::to_string(record);
  XLOG_DEBUG(kReplicateTarget, "request={}", json);

  // "Prefer: wait" asks Replicate to hold the request open until the prediction is done, which
  // often spares the polling below.
  auto headers = CO_TRY(keyed_headers(api_key, {{"Content-Type", "application/json"}, {"Prefer", "wait"}}));
  // The headers are copied here, not moved, because each poll takes its Authorization value from
  // them again.
  auto sent_result = co_await media::send(provider, "POST", std::move(url), headers, HttpBody::bytes(std::move(json)));
  auto sent = CO_TRY(std::move(sent_result));
  XLOG_DEBUG(kReplicateTarget, "http_response.status={}", sent.status);
  auto prediction_result = co_await read_prediction(std::move(sent));
  auto prediction = CO_TRY(std::move(prediction_result));

  // The held-open request can return while the prediction still runs: follow it to its end.
  for (int poll = 0; !provider::replicate::is_terminal(prediction.status); ++poll) {
    // Checked before the wait, so exactly kReplicateMaxPolls polls are sent before giving up. With
    // a limit of 3, polls 0, 1 and 2 go out and the next round fails. The id in the message lets
    // the prediction be looked up, as it may still be running.
    if (poll == kReplicateMaxPolls)
      co_return vara::fail("Replicate image generation timed out, prediction_id={}", prediction.id);
    // The wait is passed in by the caller, so it can be replaced by one that returns at once.
    co_await sleep(kReplicatePollInterval);
    // Built anew in each round since the send below consumes it. A GET has no body, so the key is
    // the one header taken over. The lookup needs no check for absence: keyed_headers has put it
    // there.
    HeaderMap poll_headers;
    poll_headers.append("Authorization", *headers.get("Authorization"));
    auto polled_result = co_await media::send(
        provider, "GET", xurl::join_endpoint(api_url, fmt::format("predictions/{}", prediction.id)),
        std::move(poll_headers), HttpBody::empty());
    auto polled = CO_TRY(std::move(polled_result));
    XLOG_DEBUG(kReplicateTarget, "poll={}, http_response.status={}", poll, polled.status);
    auto next_result = co_await read_prediction(std::move(polled));
    auto next = CO_TRY(std::move(next_result));
    // Replaces the whole prediction, so the loop condition, the next poll's URL and the code after
    // the loop see the latest reply.
    prediction = std::move(next);
  }

  XLOG_DEBUG(kReplicateTarget, "id={}", prediction.id);
  XLOG_DEBUG(kReplicateTarget, "status={}", xjson::debug_text(prediction.status));
  // The loop ends on a terminal status alone, so what is left to tell apart is failure,
  // cancellation and success.
  if (prediction.status == PredictionStatus::Failed) {
    std::string message = prediction.error ? *prediction.error : std::string("image generation failed");
    XLOG_ERROR(kReplicateTarget, "error_message={}", message);
    co_return vara::fail("Replicate image generation failed: {}", message);
  }
  if (prediction.status == PredictionStatus::Canceled)
    co_return vara::fail("Replicate image generation was canceled, prediction_id={}", prediction.id);
  xcontent::Content::Parts parts;
  // A finished prediction without output gives a response with no parts.
  if (prediction.output) {
    for (const auto& url : prediction.output->urls()) parts.push_back(remote_file(url));
  }
  co_return parts_response(std::move(parts));
}

// The whole reply body is the image.
Task<Result> image_bytes_reply(http_client::Response response) {
  auto body_result = co_await media::bytes_response(std::move(response));
  auto body = CO_TRY(std::move(body_result));
  // The string serves as a plain byte buffer here; its content is image data, not text.
  auto bytes_result = co_await http_client::read_to_string(body);
  auto bytes = CO_TRY(std::move(bytes_result));
  // Held through a shared pointer to const, so copies of the part share one buffer instead of
  // duplicating the image.
  auto data = std::make_shared<const std::vector<std::uint8_t>>(bytes.begin(), bytes.end());
  xcontent::Content::Parts parts;
  parts.push_back(Part{Part::BytesFile{std::move(data)}});
  co_return parts_response(std::move(parts));
}

Task<Result> request_stability(const ImageModelRequest& request, const Provider& provider, std::string_view api_key) {
  std::string prompt = media::content_prompt(request.content);
  // Quoted for the log line alone; the form below sends the prompt unchanged. The logging comes
  // first because the prompt is moved into the form.
  std::string quoted;
  xjson::append_debug_quoted(quoted, prompt);
  XLOG_DEBUG(kStabilityTarget, "request=Request {{ prompt: {} }}", quoted);
  // A fixed boundary could occur in the prompt and cut the part short.
  auto form =
      http_client::MultipartForm::with_random_boundary({{"prompt", std::nullopt, std::nullopt, std::move(prompt)}});
  // The content type carries the form's random boundary, so it must be taken from this form. The
  // Accept header asks for the image itself, which image_bytes_reply then takes as the whole body.
  auto headers = CO_TRY(keyed_headers(api_key, {{"Content-Type", form.content_type()}, {"Accept", "image/*"}}));
  auto sent_result = co_await media::send(
      provider, "POST", xurl::join_endpoint(provider.api_url(), fmt::format("generate/{}", request.model_id.view())),
      std::move(headers), HttpBody::bytes(form.encode()));
  auto sent = CO_TRY(std::move(sent_result));
  co_return co_await image_bytes_reply(std::move(sent));
}

struct HuggingFaceRequest {
  std::string inputs;
};

}  // namespace
}  // namespace ai::image_model

// A specialization of an xjson template can't be written inside ai::image_model, so that namespace
// is closed before it and opened again after it. It has to stand ahead of request_hugging_face,
// where the record is first turned into text. The anonymous namespace still allows the type to be
// named here, in the same source file.
template <>
struct xjson::Describe<ai::image_model::HuggingFaceRequest> {
  static auto description() {
    return record<ai::image_model::HuggingFaceRequest>("Request",
                                                       field("inputs", &ai::image_model::HuggingFaceRequest::inputs));
  }
};

namespace ai::image_model {
namespace {

Task<Result> request_hugging_face(const ImageModelRequest& request, const Provider& provider,
                                  std::string_view api_key) {
  // The model id goes into the path with its slash: "org/name" gives
  // "hf-inference/models/org/name".
  std::string url =
      xurl::join_endpoint(provider.api_url(), fmt::format("hf-inference/models/{}", request.model_id.view()));
  XLOG_DEBUG(kHuggingFaceTarget, "api_url={}", url);
  HuggingFaceRequest record{media::content_prompt(request.content)};
  XLOG_DEBUG(kHuggingFaceTarget, "request={}", xjson::debug_text(record));
  auto headers = CO_TRY(keyed_headers(api_key, {{"Content-Type", "application/json"}}));
  auto sent_result = co_await media::send(provider, "POST", std::move(url), std::move(headers),
                                          HttpBody::bytes(xjson::to_string(record)));
  auto sent = CO_TRY(std::move(sent_result));
  co_return co_await image_bytes_reply(std::move(sent));
}

}  // namespace

// One line for the log, with the id and the size quoted so that an empty size stays visible: with
// n = 1 and no size it ends in `n: 1, size: "" }`.
std::string debug_text(const ImageModelRequest& request) {
  std::string out = "Request { model_id: ";
  xjson::append_debug_quoted(out, request.model_id.view());
  out += ", content: " + language_model::debug_text(request.content);
  out += fmt::format(", n: {}, size: ", request.n);
  xjson::append_debug_quoted(out, request.size.view());
  out += " }";
  return out;
}

// Takes the request by value, so the coroutine's frame owns what the functions below refer to
// while they are suspended. The provider is a reference and must be kept alive by the caller until
// the task has finished.
Task<Result> request_image_model(ImageModelRequest request, const Provider& provider, media::Sleep sleep) {
  ProviderKind kind = provider.kind();
  bool supported = kind == ProviderKind::OpenAI || kind == ProviderKind::XAI || kind == ProviderKind::HuggingFace ||
                   kind == ProviderKind::Stability || kind == ProviderKind::Replicate;
  // Tested before the key, so a provider without image support is reported as such even when its
  // key is missing too.
  if (!supported) co_return vara::fail("{} does not support image request", provider.name().view());
  if (!provider.api_key()) co_return vara::fail("{}", media::missing_key_text(provider));
  // A copy in this frame; the functions below get a view of it that has to last through their
  // awaits.
  std::string api_key = provider.api_key()->str();
  // The default case can be Hugging Face alone, because the check above has turned away the other
  // kinds. A newly supported kind therefore needs an entry in both places; added to the check
  // alone, it would be sent as a Hugging Face request.
  switch (kind) {
    case ProviderKind::OpenAI: co_return co_await request_open_ai(request, provider, api_key);
    case ProviderKind::XAI: co_return co_await request_x_ai(request, provider, api_key);
    case ProviderKind::Replicate: co_return co_await request_replicate(request, provider, api_key, sleep);
    case ProviderKind::Stability: co_return co_await request_stability(request, provider, api_key);
    default: co_return co_await request_hugging_face(request, provider, api_key);
  }
}

}  // namespace ai::image_model
