/*
 * Performs the GET and checks the reply in a fixed order: size while reading, then encoding, then
 * status.
 */
#include "ai/provider/model_list/fetch_model_list.h"

#include "ai/xresponse/reply_limit.h"
#include "ai/xresponse/response_error.h"
#include "ai/xresponse/status_text.h"
#include "ai/xurl/percent_encoding.h"
#include "http-client/http_client/http_client.h"
#include "xjson/value/utf8.h"
#include "xlog/log/log.h"

namespace ai::provider::model_list {

// The views in how and the provider are only referred to from the coroutine frame, so what they
// point at must live until the task ends.
scheduler::Task<vara::Result<std::string>> fetch_model_list_body(const Provider& provider, ModelListRequest how) {
  if (!provider.http_client()) co_return vara::fail("http client is not provided");
  http_client::Request request;
  request.method = "GET";
  request.uri = CO_TRY(http_client::Uri::parse(xurl::join_endpoint(provider.api_url(), how.path)));
  request.headers.append("Accept", "application/json");
  auto sent = co_await provider.http_client()->send(std::move(request));
  auto response = CO_TRY(std::move(sent));
  auto read = co_await http_client::read_to_string(response.body, xresponse::kMaxReplyPartBytes);
  std::string body = CO_TRY(std::move(read));
  // This comes before the status test, so an error reply with invalid bytes reports its encoding,
  // not its status. The log line below it also covers failed replies.
  if (!xjson::is_valid_utf8(body)) co_return vara::fail("stream did not contain valid UTF-8");
  if (!how.body_log_target.empty()) XLOG_DEBUG(how.body_log_target, "body={}", body);
  if (!xresponse::is_success(response.status))
    co_return vara::fail("{}: {} {}", how.error_prefix, xresponse::status_text(response.status), body);
  co_return body;
}

}  // namespace ai::provider::model_list
