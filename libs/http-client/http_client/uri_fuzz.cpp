// Fuzzes the URI parser: a text is refused with a message or parsed; a parsed URI's text, with
// and without credentials, parses again to the same scheme, port and credentials. (The host may
// be normalised on the way: "%38" reads as "8", which reads as "0.0.0.8".)
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "http-client/http_client/uri.h"

namespace {
void check_reparses(const http_client::Uri& uri, const std::string& text, bool with_credentials) {
  auto again = http_client::Uri::parse(text);
  if (!again) std::abort();
  if (again->scheme != uri.scheme || again->effective_port() != uri.effective_port()) std::abort();
  if (with_credentials && (again->user != uri.user || again->password != uri.password)) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  auto uri = http_client::Uri::parse(text);
  if (!uri) {
    if (uri.error().message().empty()) std::abort();
    return 0;
  }
  if (uri->scheme != "http" && uri->scheme != "https") std::abort();
  if (uri->path.empty() || uri->path[0] != '/') std::abort();
  check_reparses(*uri, uri->to_string(), true);
  check_reparses(*uri, uri->without_credentials(), false);
  return 0;
}
