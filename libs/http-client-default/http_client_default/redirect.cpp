/*
 * Decides whether a response is a redirect to follow and, if so, rewrites the outgoing request in
 * place for the next URL. The checks in next_hop all come before its first change, so a request
 * that is not followed is left as it was. On a followed hop the body is dropped where the status
 * asks for it, credentials are removed when the host or port changes, and user info in the new URL
 * becomes an Authorization header. libcurl's URL API resolves relative locations, and OpenSSL does
 * the base64 encoding.
 */
#include "http-client-default/http_client_default/redirect.h"

#include <curl/curl.h>
#include <openssl/evp.h>

#include <array>
#include <memory>
#include <string_view>

namespace http_client_default {

namespace {

using http_client::header_name_equals;
using http_client::RedirectPolicy;
using http_client::Uri;

// Headers that carry credentials: they never follow a redirect to another host or port. Beside
// the standard ones, the API-key headers that providers read.
constexpr std::array<std::string_view, 7> kCredentialHeaders = {
    "Authorization", "x-api-key", "x-goog-api-key", "Cookie", "cookie2", "Proxy-Authorization", "WWW-Authenticate"};

// Headers that describe a body, dropped with it when a redirect turns the request into a GET.
constexpr std::array<std::string_view, 4> kBodyHeaders = {"Transfer-Encoding", "Content-Encoding", "Content-Type",
                                                          "Content-Length"};

std::string base64(std::string_view bytes) {
  // Four characters for every started group of three bytes: 5 bytes need 4 * (7 / 3) = 8.
  // EVP_EncodeBlock also writes a NUL, which lands on the string's own terminator.
  std::string out(4 * ((bytes.size() + 2) / 3), '\0');
  int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
  out.resize(static_cast<std::size_t>(written));
  return out;
}

bool same_origin_host(const Uri& a, const Uri& b) {
  return header_name_equals(a.host, b.host) && a.effective_port() == b.effective_port();
}

struct UrlDeleter {
  void operator()(CURLU* url) const { curl_url_cleanup(url); }
};

// `location` resolved against `base`; none when it is no http(s) URL.
std::optional<Uri> resolve(const Uri& base, std::string_view location) {
  std::unique_ptr<CURLU, UrlDeleter> url(curl_url());
  if (!url) return std::nullopt;
  // The base goes in without its user info, so a relative location cannot inherit it.
  std::string base_text = base.without_credentials();
  if (curl_url_set(url.get(), CURLUPART_URL, base_text.c_str(), 0) != CURLUE_OK) return std::nullopt;
  std::string target(location);
  if (curl_url_set(url.get(), CURLUPART_URL, target.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK) {
    return std::nullopt;
  }
  char* text = nullptr;
  if (curl_url_get(url.get(), CURLUPART_URL, &text, 0) != CURLUE_OK || text == nullptr) return std::nullopt;
  std::string resolved(text);
  // libcurl allocated the text, so it must be released with curl_free, after the copy is made.
  curl_free(text);
  auto parsed = Uri::parse(resolved);
  if (!parsed) return std::nullopt;
  return std::move(*parsed);
}

}  // namespace

// None means redirects are not followed at all, which next_hop answers with Return, whereas a
// limit that has been reached gives TooManyRedirects. Even Always is bounded by a ceiling, so a
// redirect loop ends.
std::optional<std::uint32_t> redirect_limit(const std::optional<RedirectPolicy>& policy) {
  if (!policy) return kDefaultRedirectLimit;
  switch (policy->kind) {
    case RedirectPolicy::Kind::Never: return std::nullopt;
    case RedirectPolicy::Kind::UpTo: return policy->limit;
    case RedirectPolicy::Kind::Always: return kRedirectCeiling;
  }
  return kDefaultRedirectLimit;
}

// Moves user info out of the URL, so it is sent as a header and no longer stays in the address.
void take_user_info(Uri& uri, http_client::HeaderMap& headers) {
  if (!uri.user) return;
  std::string credentials = *uri.user + ":" + uri.password.value_or("");
  headers.insert("Authorization", "Basic " + base64(credentials));
  uri.user.reset();
  uri.password.reset();
}

RedirectStep next_hop(Outgoing& request, std::uint16_t status, const http_client::HeaderMap& response_headers,
                      std::uint32_t urls_requested, std::optional<std::uint32_t> limit) {
  const bool changes_to_get = status == 301 || status == 302 || status == 303;
  const bool repeats = status == 307 || status == 308;
  if (!limit || (!changes_to_get && !repeats)) return RedirectStep::Return;
  const std::string* location = response_headers.get("Location");
  if (location == nullptr) return RedirectStep::Return;
  std::optional<Uri> next = resolve(request.uri, *location);
  if (!next) return RedirectStep::Return;
  // A 307 or 308 must repeat the body, and a streamed one cannot be read again, so the caller gets
  // the redirect response itself.
  if (repeats && request.streamed_body) return RedirectStep::Return;
  // Comes last, so that only a redirect that could have been followed counts as one too many. With
  // a limit of 2, a count of 1 follows and a count of 2 stops.
  if (urls_requested >= *limit) return RedirectStep::TooManyRedirects;

  if (changes_to_get) {
    // HEAD stays HEAD, since turning it into GET would ask for a body the caller did not want.
    if (request.method != "GET" && request.method != "HEAD") request.method = "GET";
    request.body = http_client::HttpBody();
    request.streamed_body = false;
    for (auto name : kBodyHeaders) request.headers.remove(name);
  }
  if (!same_origin_host(request.uri, *next)) {
    for (auto name : kCredentialHeaders) request.headers.remove(name);
  }
  if (request.uri.scheme == "https" && next->scheme == "http") {
    // An earlier hop may have set this header, so leaving it out is not enough; it has to be
    // removed.
    request.headers.remove("Referer");  // nothing of an https page goes to a plain-http one
  } else {
    request.headers.insert("Referer", request.uri.without_credentials());
  }
  // Must follow the removal of credential headers, which would otherwise strip the Authorization
  // made for the new host.
  take_user_info(*next, request.headers);
  next->fragment.reset();
  // Replaced last, because the origin check and the Referer above still need the old address.
  request.uri = std::move(*next);
  return RedirectStep::Follow;
}

}  // namespace http_client_default
