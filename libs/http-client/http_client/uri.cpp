#include "http-client/http_client/uri.h"

#include <curl/curl.h>

#include <memory>

#include <fmt/format.h>

namespace http_client {
namespace {

struct UrlDeleter {
  void operator()(CURLU* url) const { curl_url_cleanup(url); }
};

std::optional<std::string> part(CURLU* url, CURLUPart which, unsigned flags = 0) {
  char* value = nullptr;
  if (curl_url_get(url, which, &value, flags) != CURLUE_OK || value == nullptr) return std::nullopt;
  std::string text(value);
  curl_free(value);
  return text;
}

// The percent-decoded user or password; none when the URL has none. One that does not decode (a
// control character) fails rather than being left out.
vara::Result<std::optional<std::string>> userinfo_part(CURLU* url, CURLUPart which) {
  char* value = nullptr;
  CURLUcode code = curl_url_get(url, which, &value, CURLU_URLDECODE);
  if (code == CURLUE_NO_USER || code == CURLUE_NO_PASSWORD) return std::nullopt;
  if (code != CURLUE_OK || value == nullptr) return vara::fail("{}", curl_url_strerror(code));
  std::string text(value);
  curl_free(value);
  return text;
}

}  // namespace

vara::Result<Uri> Uri::parse(std::string_view text) {
  std::unique_ptr<CURLU, UrlDeleter> url(curl_url());
  if (!url) return vara::fail("cannot allocate a URL");
  std::string owned(text);
  // The URL parser reads a C string: a NUL would cut the text short and parse only its start.
  if (auto nul = text.find('\0'); nul != std::string_view::npos) {
    return vara::fail("invalid URL \"{}\": contains a NUL character", text.substr(0, nul));
  }
  CURLUcode code = curl_url_set(url.get(), CURLUPART_URL, owned.c_str(), CURLU_NON_SUPPORT_SCHEME);
  if (code != CURLUE_OK) return vara::fail("invalid URL \"{}\": {}", owned, curl_url_strerror(code));

  Uri uri;
  uri.scheme = part(url.get(), CURLUPART_SCHEME).value_or("");
  if (uri.scheme != "http" && uri.scheme != "https") {
    return vara::fail("invalid URL \"{}\": only http and https are supported", owned);
  }
  auto invalid = [&](vara::Error error) { return vara::Error(fmt::format("invalid URL \"{}\": {}", owned, error)); };
  uri.user = TRY(userinfo_part(url.get(), CURLUPART_USER).map_error(invalid));
  uri.password = TRY(userinfo_part(url.get(), CURLUPART_PASSWORD).map_error(invalid));
  uri.host = part(url.get(), CURLUPART_HOST).value_or("");
  if (uri.host.empty()) return vara::fail("invalid URL \"{}\": no host", owned);
  // The host comes back percent-decoded: one that decodes to a "%" ("%2%38" gives "%28") would
  // name another host once printed and read again.
  if (uri.host.front() != '[' && uri.host.find('%') != std::string::npos) {
    return vara::fail("invalid URL \"{}\": Bad hostname", owned);
  }
  if (auto port = part(url.get(), CURLUPART_PORT)) uri.port = static_cast<std::uint16_t>(std::stoi(*port));
  uri.path = part(url.get(), CURLUPART_PATH).value_or("/");
  uri.query = part(url.get(), CURLUPART_QUERY);
  uri.fragment = part(url.get(), CURLUPART_FRAGMENT);
  return uri;
}

namespace {

std::string authority_and_rest(const Uri& uri) {
  std::string text = uri.host;
  if (uri.port) text += ":" + std::to_string(*uri.port);
  text += uri.path;
  if (uri.query) text += "?" + *uri.query;
  return text;
}

// Percent-encodes what may not stand in user information.
std::string encode_userinfo(std::string_view text) {
  std::string out;
  for (unsigned char c : text) {
    bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
                 c == '_' || c == '~';
    if (plain) {
      out += static_cast<char>(c);
    } else {
      static constexpr char kHex[] = "0123456789ABCDEF";
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

}  // namespace

std::string Uri::to_string() const {
  std::string text = scheme + "://";
  if (user) {
    text += encode_userinfo(*user);
    if (password) text += ":" + encode_userinfo(*password);
    text += "@";
  }
  text += authority_and_rest(*this);
  if (fragment) text += "#" + *fragment;
  return text;
}

std::string Uri::without_credentials() const { return scheme + "://" + authority_and_rest(*this); }

}  // namespace http_client
