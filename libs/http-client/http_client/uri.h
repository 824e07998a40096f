// A parsed absolute URI: scheme, user information, host, port, path and query. Only http and
// https are accepted: the program speaks to nothing else.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "vara/error/error.h"

namespace http_client {

struct Uri {
  std::string scheme;  // "http" or "https", lower case
  std::optional<std::string> user;
  std::optional<std::string> password;
  std::string host;
  std::optional<std::uint16_t> port;  // absent: the scheme's default
  std::string path;                   // "/" at least
  std::optional<std::string> query;   // without "?"
  std::optional<std::string> fragment;

  // Fails with a message naming the text for anything that is not an absolute http(s) URI.
  static vara::Result<Uri> parse(std::string_view text);

  std::uint16_t effective_port() const { return port ? *port : (scheme == "https" ? 443 : 80); }
  // The whole URI as text, user information included.
  std::string to_string() const;
  // The URI without user information and fragment.
  std::string without_credentials() const;
};

}  // namespace http_client
