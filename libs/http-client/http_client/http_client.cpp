#include "http-client/http_client/http_client.h"

namespace http_client {

scheduler::Task<SendResult> HttpClient::get(std::string_view uri, HttpBody body, bool follow_redirects) {
  auto parsed = Uri::parse(uri);
  if (!parsed) return scheduler::Task<SendResult>::ready(vara::Unexpected(std::move(parsed).error()));
  Request request;
  request.uri = std::move(*parsed);
  request.redirect_policy = follow_redirects ? RedirectPolicy::always() : RedirectPolicy::never();
  request.body = std::move(body);
  return send(std::move(request));
}

scheduler::Task<SendResult> HttpClient::post_json(std::string_view uri, HttpBody body) {
  auto parsed = Uri::parse(uri);
  if (!parsed) return scheduler::Task<SendResult>::ready(vara::Unexpected(std::move(parsed).error()));
  Request request;
  request.method = "POST";
  request.uri = std::move(*parsed);
  request.headers.append("Content-Type", "application/json");
  request.body = std::move(body);
  return send(std::move(request));
}

scheduler::Task<SendResult> NoopHttpClient::send(Request) {
  return scheduler::Task<SendResult>::ready(vara::fail("http client is not provided"));
}

}  // namespace http_client
