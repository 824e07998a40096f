/*
 * Helpers for media requests, from message content to reply body. Two of them take the prompt and
 * the first remote file URL out of the content, two prepare the key or the text for its absence,
 * and send performs the exchange. The reply then goes to read_body_text for checked text or to
 * bytes_response for a body still unread.
 */
#include "ai/media/exchange.h"

#include "ai/language_model/authorization.h"
#include "xjson/value/utf8.h"

namespace ai::media {

std::string content_prompt(const xcontent::Content& content) { return xcontent::content_text(content); }

std::optional<std::string> first_remote_file_url(const xcontent::Content& content) {
  const auto* parts = content.as_parts();
  if (!parts) return std::nullopt;
  for (const auto& part : *parts) {
    // Other kinds of parts are passed over, including files carried inline, and the first match in
    // list order wins. The URL is copied, so the result does not depend on the content staying
    // alive.
    if (const auto* remote = std::get_if<xcontent::Part::RemoteFile>(&part.kind))
      return std::string(remote->url.view());
  }
  return std::nullopt;
}

std::string missing_key_text(const provider::Provider& provider) {
  switch (provider.kind()) {
    case provider::ProviderKind::XAI: return "provide your xAI API key in the settings to continue";
    case provider::ProviderKind::Replicate: return "provide your Replicate API token in the settings to continue";
    default: return provider::missing_key_message(provider.name().view()).str();
  }
}

vara::Result<std::string> bearer(std::string_view api_key) {
  // The key is checked before it becomes part of a header, and the error text leaves it out so
  // that it cannot end up in a message or log.
  if (!language_model::is_valid_header_value(api_key))
    return vara::fail("failed to build the request: invalid value of header \"Authorization\"");
  return "Bearer " + std::string(api_key);
}

scheduler::Task<vara::Result<http_client::Response>> send(const provider::Provider& provider, std::string method,
                                                          std::string url, http_client::HeaderMap headers,
                                                          http_client::HttpBody body) {
  auto uri = CO_TRY(http_client::Uri::parse(url));
  if (!provider.http_client()) co_return vara::fail("http client is not provided");
  http_client::Request request;
  request.method = std::move(method);
  request.uri = std::move(uri);
  request.headers = std::move(headers);
  request.body = std::move(body);
  co_return co_await provider.http_client()->send(std::move(request));
}

// The body is taken by reference, so the caller must keep it alive until the task completes.
scheduler::Task<vara::Result<std::string>> read_body_text(http_client::HttpBody& body) {
  auto read = co_await http_client::read_to_string(body);
  if (!read) co_return read;
  // Checked on the whole text, since a multi-byte character may be split between two chunks of the
  // body. A failed read has already returned its own error.
  if (!xjson::is_valid_utf8(*read)) co_return vara::fail("stream did not contain valid UTF-8");
  co_return read;
}

scheduler::Task<vara::Result<http_client::HttpBody>> bytes_response(http_client::Response response) {
  // Only the body goes on to the caller; the status and headers of the response are dropped here.
  if (xresponse::is_success(response.status)) co_return std::move(response.body);
  auto error = co_await error_of_response<xresponse::ResponseError>(std::move(response));
  co_return vara::Unexpected(std::move(error));
}

}  // namespace ai::media
