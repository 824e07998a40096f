// DefaultHttpClient: the HttpClient that reaches the network, over libcurl (HTTP/1.1 and HTTP/2,
// TLS verified against the system's roots, only http and https).
//
//   auto client = std::make_shared<http_client_default::DefaultHttpClient>("Agent/1.0");
//   http_client::SendResult response = co_await client->get(url, {}, true);
//
// Every request carries "Accept: */*" and the User-Agent unless it sets them itself, and basic
// authentication from the URI's user information. A whole exchange, the response body included,
// has a total time-out (300 seconds). Redirects follow the request's RedirectPolicy (at most 9
// without one); credential headers are dropped when a redirect leaves the host or port.
// Proxies come from the environment, read once here (proxy_settings.h).
//
// Transfers run on one process-wide reactor (curl_reactor.h), so a send completes whichever
// executor or thread awaits it; the response body streams while it arrives. A send that is
// dropped before the response head arrives still runs until the head is in.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "http-client-default/http_client_default/proxy_settings.h"
#include "http-client/http_client/http_client.h"

namespace http_client_default {

class DefaultHttpClient final : public http_client::HttpClient {
 public:
  struct Options {
    std::string user_agent;
    std::chrono::milliseconds total_timeout = std::chrono::seconds(300);
    // Where the proxy variables are read; the process environment unless a test gives its own.
    Environment environment = process_environment();
    // PEM certificates that TLS peers are verified against in place of the system's roots; only
    // tests set it, to trust an authority of their own. Verification itself is never relaxed.
    std::optional<std::string> trusted_roots_pem = std::nullopt;
  };

  // Stops the program with "HTTP client should be initialized" when libcurl cannot be set up.
  explicit DefaultHttpClient(std::string user_agent);
  explicit DefaultHttpClient(Options options);

  std::optional<std::string> user_agent() const override { return std::nullopt; }
  std::optional<http_client::Uri> proxy() const override { return std::nullopt; }
  scheduler::Task<http_client::SendResult> send(http_client::Request request) override;

  struct Settings {
    std::string user_agent;
    std::chrono::milliseconds total_timeout;
    ProxySettings proxies;
    std::optional<std::string> trusted_roots_pem;
  };

 private:
  std::shared_ptr<const Settings> settings_;
};

}  // namespace http_client_default
