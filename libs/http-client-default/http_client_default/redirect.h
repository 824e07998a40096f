// The redirect rules the client applies itself, hop by hop, in place of libcurl's own: which
// responses are followed, how the next request is derived from the last one, and the limit.
//
// A limit L counts the URLs already requested, the first one included: a redirect that arrives
// after L URLs is an error, so the default limit of 10 follows at most 9 redirects.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "http-client/http_client/header_map.h"
#include "http-client/http_client/http_body.h"
#include "http-client/http_client/redirect_policy.h"
#include "http-client/http_client/uri.h"

namespace http_client_default {

// A request on its way: the URI never carries user information here.
struct Outgoing {
  std::string method = "GET";
  http_client::Uri uri;
  http_client::HeaderMap headers;
  http_client::HttpBody body;
  bool streamed_body = false;  // the body came from a reader and cannot be sent again
};

inline constexpr std::uint32_t kDefaultRedirectLimit = 10;
inline constexpr std::uint32_t kRedirectCeiling = 100;

// The number of URLs a chain may request; none when redirects are not followed.
std::optional<std::uint32_t> redirect_limit(const std::optional<http_client::RedirectPolicy>& policy);

// Moves user information out of `uri` into a basic "Authorization" header (replacing one).
void take_user_info(http_client::Uri& uri, http_client::HeaderMap& headers);

enum class RedirectStep { Return, Follow, TooManyRedirects };

// Decides what to do with a response to `request`, the `urls_requested`-th URL of its chain.
// On Follow, `request` has become the next request; otherwise it is unchanged.
RedirectStep next_hop(Outgoing& request, std::uint16_t status, const http_client::HeaderMap& response_headers,
                      std::uint32_t urls_requested, std::optional<std::uint32_t> limit);

}  // namespace http_client_default
