// The crash-reporting endpoint as the environment names it, "<scheme>://<key>@<host>[:<port>]/
// [<path>/]<project>", and the envelope URL and authentication header built from it. Only http
// and https endpoints with a key, a host and a numeric project parse; anything else is no
// endpoint at all.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace xcrash_reporter {

struct Dsn {
  std::string scheme;  // "http" or "https"
  std::string public_key;
  std::string host;  // as written, with the port when there is one
  std::string path;  // "" or "/<path>" before the project
  std::string project_id;

  // "<scheme>://<host><path>/api/<project>/envelope/"
  std::string envelope_url() const;
  // The value of the authentication header for `client` ("name/version").
  std::string auth_header(std::string_view client) const;

  static std::optional<Dsn> parse(std::string_view text);
};

}  // namespace xcrash_reporter
