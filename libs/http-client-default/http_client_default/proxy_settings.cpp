/*
 * Turns environment variables into one optional proxy URL per target scheme and a bypass list.
 * Each candidate value is trimmed, completed with a scheme and checked before it is accepted, and
 * a rejected one counts as unset, so the next variable in line is tried. The general proxy is
 * stored first and the scheme-specific ones overwrite it, so that order must stay. Variables are
 * read through a lookup function, which lets a caller supply something other than the process
 * environment.
 */
#include "http-client-default/http_client_default/proxy_settings.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "xlog/log/log.h"

namespace http_client_default {

namespace {

constexpr std::string_view kTarget = "http_client_default::proxy_settings";

// Changes ASCII letters only, so the result does not depend on the locale.
std::string lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  }
  return out;
}

// Strips spaces and tabs but not line breaks. A proxy value that ends in "\n" keeps it and is then
// rejected by the whitespace check in proxy_url.
std::string trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return std::string(text);
}

// A proxy URL of a scheme libcurl can speak, or none.
std::optional<std::string> proxy_url(std::optional<std::string> value) {
  if (!value) return std::nullopt;
  std::string text = trim(*value);
  if (text.empty()) return std::nullopt;
  auto separator = text.find("://");
  if (separator == std::string::npos) {
    text = "http://" + text;
    separator = 4;
  }
  constexpr std::array<std::string_view, 6> kKnown = {"http", "https", "socks4", "socks4a", "socks5", "socks5h"};
  // The scheme is lowered for the comparison only; the returned URL keeps its spelling.
  if (std::find(kKnown.begin(), kKnown.end(), lower(text.substr(0, separator))) == kKnown.end()) return std::nullopt;
  // The host must be there: "http://" alone or "http://:8080" is no proxy.
  std::string rest = text.substr(separator + 3);
  if (auto at = rest.rfind('@'); at != std::string::npos) rest = rest.substr(at + 1);
  if (rest.empty() || rest.front() == ':' || rest.front() == '/') return std::nullopt;
  for (char c : rest) {
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') return std::nullopt;
  }
  return text;
}

// The first of the two variables that gives a proxy.
std::optional<std::string> first_proxy(const Environment& environment, std::string_view upper,
                                       std::string_view lower_name) {
  // Falls through when the upper-case variable is set but unusable, not only when it is unset.
  if (auto url = proxy_url(environment(upper))) return url;
  return proxy_url(environment(lower_name));
}

}  // namespace

Environment process_environment() {
  return [](std::string_view name) -> std::optional<std::string> {
    // A string_view need not be NUL-terminated, so the name is copied for getenv.
    const char* value = std::getenv(std::string(name).c_str());
    if (value == nullptr) return std::nullopt;
    return std::string(value);
  };
}

ProxySettings ProxySettings::from_environment(const Environment& environment) {
  ProxySettings settings;
  if (auto all = first_proxy(environment, "ALL_PROXY", "all_proxy")) {
    settings.http = all;
    settings.https = all;
  }
  // Being set is enough, whatever the value. Both spellings of the http variable are then skipped,
  // while a proxy already taken from ALL_PROXY stays in place.
  if (environment("REQUEST_METHOD")) {
    if (environment("HTTP_PROXY")) XLOG_WARN(kTarget, "HTTP_PROXY environment variable ignored in CGI");
  } else if (auto http = first_proxy(environment, "HTTP_PROXY", "http_proxy")) {
    settings.http = http;
  }
  // An unusable value leaves the ALL_PROXY result standing; it does not switch the proxy off.
  if (auto https = first_proxy(environment, "HTTPS_PROXY", "https_proxy")) settings.https = https;
  auto no_proxy = environment("NO_PROXY");
  // Unlike the proxy variables, NO_PROXY hides the lower-case name as soon as it is set, whatever
  // it holds.
  if (!no_proxy) no_proxy = environment("no_proxy");
  if (no_proxy) settings.no_proxy = trim(*no_proxy);
  return settings;
}

std::optional<std::string> ProxySettings::proxy_for(const http_client::Uri& target) const {
  // Every scheme other than "https" gets the http proxy.
  return target.scheme == "https" ? https : http;
}

}  // namespace http_client_default
