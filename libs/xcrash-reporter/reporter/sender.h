// The upload of one envelope: a POST to the endpoint's envelope URL over libcurl, through the
// proxy the environment names ("HTTP_PROXY", then "http_proxy", for http endpoints; "HTTPS_PROXY",
// then "https_proxy", else the http proxy, for https ones), verifying certificates unless
// "SSL_VERIFY" is "false". Only http and https are spoken; redirects are not followed.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "vara/error/error.h"
#include "xcrash-reporter/reporter/dsn.h"
#include "xdirs/dirs/dirs.h"

namespace xcrash_reporter {

// Looks up one environment variable; none when it is unset or empty.
using Environment = xdirs::Environment;

struct SendSettings {
  Dsn dsn;
  std::optional<std::string> proxy;  // for the endpoint's scheme
  bool verify_tls = true;

  static SendSettings from_environment(Dsn dsn, const Environment& environment);
};

// Sends within `timeout`; an error for a failed transfer or a status other than 2xx.
vara::Result<void> send_envelope(const SendSettings& settings, std::string_view envelope,
                                 std::chrono::milliseconds timeout);

}  // namespace xcrash_reporter
