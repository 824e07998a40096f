/*
 * Makes one error out of a failed reply. The body is read up to a size limit, a non-empty message
 * of the service is used as it is, and anything else goes with the status to the reading shared by
 * the providers.
 */
#include "ai/provider/amazon_bedrock/response_error.h"

#include "ai/language_model/transport.h"
#include "ai/xresponse/reply_limit.h"
#include "ai/xresponse/response_error.h"
#include "xlog/log/log.h"

namespace ai::provider::amazon_bedrock {

vara::Error bedrock_error_of_body(std::uint16_t status, std::string_view body) {
  std::string_view text = xresponse::error_body_text(body);
  if (auto record = xjson::from_str<ServiceError>(text)) {
    // "message" wins even when empty: {"message":"","Message":"x"} picks the empty text and falls
    // through to the shared reading.
    const auto& message = record->message ? record->message : record->message_capitalised;
    if (message && !message->empty()) {
      XLOG_ERROR("ai::provider::xresponse::response_error", "response_error={}, body={}", xjson::debug_text(*record),
                 text);
      return vara::Error(*message);
    }
  }
  return ai::language_model::error_of_body(status, body, ai::language_model::ErrorRecordKind::ResponseError);
}

scheduler::Task<vara::Error> bedrock_response_error(http_client::Response response) {
  std::string body = co_await http_client::read_to_string_until_failure(response.body, xresponse::kMaxReplyPartBytes);
  co_return bedrock_error_of_body(response.status, body);
}

}  // namespace ai::provider::amazon_bedrock
