/*
 * Turns a failed Google AI reply into the error shown to the user, reading the body up to a size
 * limit and then decoding it.
 */
#include "ai/provider/google_ai/response_error.h"

#include "ai/xresponse/reply_limit.h"
#include "ai/xresponse/response_error.h"
#include "ai/xresponse/status_text.h"
#include "xlog/log/log.h"

namespace ai::provider::google_ai {

vara::Error google_ai_error_of_body(std::uint16_t status, std::string_view body) {
  std::string_view text = xresponse::error_body_text(body);
  auto record = xjson::from_str<ResponseError>(text);
  // The fallback fills the same record, so logging and the return below need no second path. A 503
  // with an HTML body gives "response error, status=503 Service Unavailable".
  if (!record)
    record = ResponseError{Error{
        std::nullopt, vara::SharedString("response error, status=" + xresponse::status_text(status)), std::nullopt}};
  XLOG_ERROR("ai::provider::google_ai::response_error", "response_error={}, body={}", xjson::debug_text(*record), text);
  return vara::Error(record->error.message.str());
}

scheduler::Task<vara::Error> google_ai_response_error(http_client::Response response) {
  std::string body = co_await http_client::read_to_string_until_failure(response.body, xresponse::kMaxReplyPartBytes);
  co_return google_ai_error_of_body(response.status, body);
}

}  // namespace ai::provider::google_ai
