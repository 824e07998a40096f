#include "xcrash-reporter/reporter/dsn.h"

#include <algorithm>

#include <fmt/format.h>

namespace xcrash_reporter {
namespace {

bool all_digits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Host characters: letters, digits, '.', '-', ':' (a port or an IPv6 literal) and brackets.
bool valid_host(std::string_view host) {
  if (host.empty()) return false;
  return std::all_of(host.begin(), host.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' ||
           c == ':' || c == '[' || c == ']';
  });
}

bool valid_key(std::string_view key) {
  return !key.empty() && std::all_of(key.begin(), key.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
  });
}

}  // namespace

std::optional<Dsn> Dsn::parse(std::string_view text) {
  Dsn dsn;
  std::size_t scheme_end = text.find("://");
  if (scheme_end == std::string_view::npos) return std::nullopt;
  dsn.scheme = std::string(text.substr(0, scheme_end));
  if (dsn.scheme != "http" && dsn.scheme != "https") return std::nullopt;
  std::string_view rest = text.substr(scheme_end + 3);

  std::size_t at = rest.find('@');
  std::size_t slash = rest.find('/');
  if (at == std::string_view::npos || slash == std::string_view::npos || at > slash) return std::nullopt;
  std::string_view user = rest.substr(0, at);
  // A secret key after ':' is accepted and not used.
  dsn.public_key = std::string(user.substr(0, user.find(':')));
  if (!valid_key(dsn.public_key)) return std::nullopt;
  dsn.host = std::string(rest.substr(at + 1, slash - at - 1));
  if (!valid_host(dsn.host)) return std::nullopt;

  std::string_view path = rest.substr(slash);  // "/.../<project>"
  if (std::size_t query = path.find_first_of("?#"); query != std::string_view::npos) path = path.substr(0, query);
  while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
  std::size_t last = path.rfind('/');
  dsn.project_id = std::string(path.substr(last + 1));
  if (!all_digits(dsn.project_id)) return std::nullopt;
  dsn.path = std::string(path.substr(0, last));
  if (dsn.path.find_first_of(" \t\r\n\"\\") != std::string::npos) return std::nullopt;
  return dsn;
}

std::string Dsn::envelope_url() const {
  return fmt::format("{}://{}{}/api/{}/envelope/", scheme, host, path, project_id);
}

std::string Dsn::auth_header(std::string_view client) const {
  return fmt::format("Sentry sentry_version=7, sentry_key={}, sentry_client={}", public_key, client);
}

}  // namespace xcrash_reporter
