/*
 * Turns a chat request into a Responses API record, posts it, and hands back a stream over the
 * reply or an error. request_language_model drives exchange, which builds the record, gets the key
 * and headers, sends the post and looks at the status. The first exchange may chain to a stored
 * reply id; if the service rejects that id, the Attempt says so and a second exchange sends the
 * full conversation. The record is built anew for each exchange, because the History value decides
 * which messages go in.
 */
#include "ai/provider/open_ai/language_model/responses_api/request/request.h"

#include <algorithm>
#include <array>

#include "ai/language_model/authorization.h"
#include "ai/language_model/mapping.h"
#include "ai/language_model/transport.h"
#include "ai/provider/open_ai/language_model/responses_api/response/response_stream.h"
#include "ai/provider/open_ai/language_model/responses_api/xrequest/conversation.h"
#include "ai/provider/provider.h"
#include "ai/xresponse/reply_limit.h"
#include "ai/xresponse/response_error.h"
#include "ai/xurl/percent_encoding.h"
#include "http-client/http_client/http_body.h"
#include "xlog/log/log.h"

namespace ai::provider::open_ai::responses_api {
namespace {

constexpr std::string_view kProviderTarget = "ai::provider::open_ai::provider";
constexpr std::string_view kRequestTarget = "ai::provider::open_ai::language_model::responses_api::request::request";
constexpr std::string_view kRecordTarget = "ai::provider::open_ai::language_model::responses_api::xrequest";

using language_model::AssistantMessage;
using language_model::LanguageModelMessage;
using language_model::LanguageModelRequest;

// Exactly these ids, not their dated snapshots.
constexpr std::array<std::string_view, 8> kImageGenerationModels = {
    "gpt-5-nano", "gpt-5-mini", "gpt-5", "gpt-4.1-nano", "gpt-4.1-mini", "gpt-4.1", "gpt-4o-mini", "gpt-4o"};

// The stored id of an assistant reply; an empty id (a row that never received one) is none.
const SharedString* reply_id(const LanguageModelMessage& message) {
  const auto* assistant = std::get_if<AssistantMessage>(&message);
  if (!assistant || !assistant->provider_message_id || assistant->provider_message_id->empty()) return nullptr;
  // Points into the message itself, so it holds only as long as the request's message list is left
  // alone.
  return &*assistant->provider_message_id;
}

std::int64_t non_negative_limit(std::int64_t limit) { return std::max<std::int64_t>(limit, 0); }

}  // namespace

vara::Result<xrequest::Request> build_request(const LanguageModelRequest& request, History history) {
  auto model = xrequest::OpenAIModel::parse(request.model_id);
  // The context goes in front of the cause, so chain() reads "api request should be valid: model
  // id should be valid".
  if (!model) return vara::fail(vara::Error("model id should be valid").context("api request should be valid"));

  xrequest::Request out;
  out.model = *model;

  // The newest reply with an id carries everything before it on the server.
  std::size_t first_sent = 0;
  if (history == History::Chained) {
    for (std::size_t i = request.messages.size(); i-- > 0;) {
      if (const SharedString* id = reply_id(request.messages[i])) {
        out.previous_response_id = *id;
        // With the reply at index 1 of 3 messages this is min(2, 2) = 2, the message after it.
        // With the reply last, at index 2, it is min(3, 2) = 2, so the reply itself goes as input
        // and the list is not empty. The subtraction cannot wrap, since the loop body runs only
        // when there are messages.
        first_sent = std::min(i + 1, request.messages.size() - 1);
        break;
      }
    }
  }
  XLOG_DEBUG(kRequestTarget, "previous_response_id={}", xjson::debug_text(out.previous_response_id));
  std::vector<xrequest::InputListItem> input;
  for (std::size_t i = first_sent; i < request.messages.size(); ++i)
    input.push_back(xrequest::input_list_item(request.messages[i]));
  out.input = std::move(input);

  std::vector<xrequest::Tool> tools;
  if (std::find(kImageGenerationModels.begin(), kImageGenerationModels.end(), request.model_id.view()) !=
      kImageGenerationModels.end())
    tools.push_back(xrequest::image_generation_tool());
  if (request.web_search_on()) tools.push_back(xrequest::web_search_tool());
  out.tools = std::move(tools);

  out.instructions = request.system_prompt;
  // An absent limit stays absent, while -5 is sent as 0.
  out.max_output_tokens = language_model::map_optional(request.output_token_limit, non_negative_limit);
  out.temperature = language_model::map_optional(request.temperature, language_model::scale_double);
  out.top_p = request.top_p;
  out.stream = true;
  return out;
}

namespace {

// The service's error record, with what tells that it no longer knows the previous response.
struct ServiceError {
  struct Detail {
    std::optional<std::string> code;
    std::optional<std::string> param;
  };
  Detail error;
};
inline auto xjson_description(const ServiceError::Detail*) {
  using R = ServiceError::Detail;
  return xjson::record<R>("Error", xjson::field("code", &R::code), xjson::field("param", &R::param));
}
inline auto xjson_description(const ServiceError*) {
  return xjson::record<ServiceError>("ServiceError", xjson::field("error", &ServiceError::error));
}

// Either field is enough. A body that does not parse, such as an HTML page, counts as a different
// error and leads to no second send.
bool is_unknown_previous_response(std::string_view body) {
  auto error = xjson::from_str<ServiceError>(body);
  return error && (error->error.param == "previous_response_id" || error->error.code == "previous_response_not_found");
}

// One exchange: the reader, or the error; `retry_whole` when the service does not know the
// previous response it was sent.
struct Attempt {
  // Neither constructor is explicit, so a stream or an error converts to an Attempt on co_return.
  // The default of false means a failure before the status is read asks for no retry.
  Attempt(language_model::LanguageModelResponseStream stream) : result(std::move(stream)) {}
  Attempt(vara::Unexpected error, bool retry = false) : result(std::move(error)), retry_whole(retry) {}
  vara::Result<language_model::LanguageModelResponseStream> result;
  bool retry_whole = false;
};

// Holds its arguments by reference across suspensions, so the caller must keep both alive until
// the task is done.
scheduler::Task<Attempt> exchange(const Provider& provider, const LanguageModelRequest& request, History history) {
  // Built before the key is looked up, so a bad model id is reported first and nothing is sent.
  xrequest::Request record = CO_TRY(build_request(request, history));
  XLOG_DEBUG(kProviderTarget, "request={}", xrequest::debug_text(record));
  std::string_view key = CO_TRY(language_model::required_api_key(provider));
  http_client::HeaderMap headers = CO_TRY(language_model::request_headers(ProviderKind::OpenAI, key));
  std::string body = xrequest::write_request_body(record);
  XLOG_DEBUG(kRecordTarget, "request={}", xrequest::loggable_request_body(record));

  // g++ 12 destroys a braced temporary in a co_await operand twice: build the post first.
  language_model::JsonPost post{xurl::join_endpoint(provider.api_url(), "/v1/responses"), std::move(headers),
                                std::move(body)};
  auto sent = co_await language_model::send_json_post(provider, std::move(post));
  http_client::Response response = CO_TRY(std::move(sent));
  XLOG_DEBUG(kProviderTarget, "http_response.status={}", response.status);
  if (xresponse::is_success(response.status))
    co_return open_ai_responses_stream(std::move(response.body), response.status);

  std::string error_body =
      co_await http_client::read_to_string_until_failure(response.body, xresponse::kMaxReplyPartBytes);
  // The error counts only if this record carried an id; a record built with History::Whole has
  // none.
  bool retry_whole = record.previous_response_id && is_unknown_previous_response(error_body);
  co_return Attempt(vara::Unexpected(language_model::error_of_body(response.status, error_body,
                                                                   language_model::ErrorRecordKind::ResponseError)),
                    retry_whole);
}

}  // namespace

// The request is taken by value so that this coroutine's frame keeps it for both exchanges; the
// provider is a reference and must outlive the task.
scheduler::Task<vara::Result<language_model::LanguageModelResponseStream>> request_language_model(
    const Provider& provider, LanguageModelRequest request) {
  Attempt chained = co_await exchange(provider, request, History::Chained);
  if (!chained.retry_whole) co_return std::move(chained.result);
  XLOG_DEBUG(kRequestTarget, "the previous response is unknown, sending the whole conversation");
  // The caller has seen nothing of the first exchange, which failed before a stream existed. The
  // retry_whole of this attempt is not read, so there are at most two posts.
  Attempt whole = co_await exchange(provider, request, History::Whole);
  co_return std::move(whole.result);
}

}  // namespace ai::provider::open_ai::responses_api
