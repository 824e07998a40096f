// Proxies from the environment, read once when a client is built. ALL_PROXY (else all_proxy)
// serves http and https; HTTP_PROXY (else http_proxy) then replaces it for http and HTTPS_PROXY
// (else https_proxy) for https. Under CGI (REQUEST_METHOD set) the http variables are ignored,
// since a request's "Proxy:" header arrives there as HTTP_PROXY. NO_PROXY (else no_proxy) lists
// the hosts that go direct, matched the way libcurl matches its no-proxy list.
//
// A value that is not a proxy URL of a known scheme gives no proxy; a bare "host:port" is an
// http proxy. There is no system-wide proxy setting to fall back on here.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "http-client/http_client/uri.h"

namespace http_client_default {

// Looks up one environment variable; none when it is unset.
using Environment = std::function<std::optional<std::string>(std::string_view name)>;

// The process environment.
Environment process_environment();

struct ProxySettings {
  std::optional<std::string> http;   // proxy URL for http targets
  std::optional<std::string> https;  // proxy URL for https targets
  std::string no_proxy;              // ","-separated hosts that bypass the proxy

  static ProxySettings from_environment(const Environment& environment);

  // The proxy URL for the scheme of `target`; the transfer applies the bypass list.
  std::optional<std::string> proxy_for(const http_client::Uri& target) const;
};

}  // namespace http_client_default
