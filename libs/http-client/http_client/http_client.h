// HttpClient: the one interface through which the program speaks HTTP. Callers hold a shared
// handle, build a Request and get back a task that completes with a Response, whose body they
// read as a stream, or with an error. Every status, 4xx and 5xx included, is a successful send:
// what a status means is the caller's business.
//
// Implementations are used from several threads at once through shared references; the tasks
// they return own everything they need and may be awaited on any thread.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "http-client/http_client/header_map.h"
#include "http-client/http_client/http_body.h"
#include "http-client/http_client/redirect_policy.h"
#include "http-client/http_client/uri.h"
#include "scheduler/task/task.h"
#include "vara/error/error.h"

namespace http_client {

struct Request {
  std::string method = "GET";
  Uri uri;
  HeaderMap headers;
  std::optional<RedirectPolicy> redirect_policy;  // the one request extension the clients read
  HttpBody body;
};

struct Response {
  std::uint16_t status = 0;
  HeaderMap headers;
  HttpBody body;
};

using SendResult = vara::Result<Response>;

class HttpClient {
 public:
  virtual ~HttpClient() = default;

  // The User-Agent the client keeps as its own property; none for the clients of this program.
  virtual std::optional<std::string> user_agent() const { return std::nullopt; }
  // The proxy the client itself is configured with; none for the clients of this program.
  virtual std::optional<Uri> proxy() const { return std::nullopt; }

  virtual scheduler::Task<SendResult> send(Request request) = 0;

  // GET of `uri`, following redirects (without a limit of the caller's own) or not.
  scheduler::Task<SendResult> get(std::string_view uri, HttpBody body, bool follow_redirects);
  // POST of `body` with exactly one "Content-Type": "application/json" header.
  scheduler::Task<SendResult> post_json(std::string_view uri, HttpBody body);
  scheduler::Task<SendResult> send_request(Request request) { return send(std::move(request)); }
};

// The client the application object starts with: every request fails.
class NoopHttpClient final : public HttpClient {
 public:
  scheduler::Task<SendResult> send(Request request) override;
};

}  // namespace http_client
