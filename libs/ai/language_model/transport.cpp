/*
 * Sends one JSON POST through the provider's HTTP client and turns an unsuccessful status into an
 * error. send_for_stream builds on send_json_post: a success returns with its body unread, any
 * other status goes through error_of_response, which reads the body up to a limit and leaves the
 * decoding to error_of_body.
 */
#include "ai/language_model/transport.h"

#include "ai/xresponse/reply_limit.h"
#include "ai/xresponse/response_error.h"
#include "xlog/log/log.h"

namespace ai::language_model {

vara::Error error_of_body(std::uint16_t status, std::string_view body, ErrorRecordKind errors) {
  // The record type is a template argument while `errors` is known only at run time, so each kind
  // needs its own call; both end in a plain message string.
  std::string message =
      errors == ErrorRecordKind::ResponseError
          ? xresponse::response_error_from_body<xresponse::ResponseError>(status, body).message()
          : xresponse::response_error_from_body<xresponse::ResponseStringError>(status, body).message();
  return vara::Error(std::move(message));
}

scheduler::Task<vara::Error> error_of_response(http_client::Response response, ErrorRecordKind errors) {
  // A body that breaks off is decoded as far as it came; the record falls back to the status.
  std::string body = co_await http_client::read_to_string_until_failure(response.body, xresponse::kMaxReplyPartBytes);
  co_return error_of_body(response.status, body, errors);
}

scheduler::Task<vara::Result<http_client::Response>> send_json_post(const provider::Provider& provider, JsonPost post) {
  auto uri = CO_TRY(http_client::Uri::parse(post.url));
  http_client::Request request;
  request.method = "POST";
  request.uri = std::move(uri);
  request.headers = std::move(post.headers);
  request.body = http_client::HttpBody::bytes(std::move(post.body));
  // Checked after the URL is parsed, so a bad URL is the error reported when both are wrong.
  if (!provider.http_client()) co_return vara::fail("http client is not provided");
  auto sent = co_await provider.http_client()->send(std::move(request));
  co_return sent;
}

scheduler::Task<vara::Result<http_client::Response>> send_for_stream(const provider::Provider& provider, JsonPost post,
                                                                     ErrorRecordKind errors,
                                                                     std::string_view log_target, bool log_status) {
  auto sent = co_await send_json_post(provider, std::move(post));
  http_client::Response response = CO_TRY(std::move(sent));
  // Logged before the status is judged, so failed replies leave their status in the log too.
  if (log_status) XLOG_DEBUG(log_target, "http_response.status={}", response.status);
  if (xresponse::is_success(response.status)) co_return std::move(response);
  auto error = co_await error_of_response(std::move(response), errors);
  co_return vara::Unexpected(std::move(error));
}

}  // namespace ai::language_model
