// The per-request choice of how redirects are followed. A request without one gets the client's
// default (at most 9 redirects).
#pragma once

#include <cstdint>

namespace http_client {

struct RedirectPolicy {
  enum class Kind : std::uint8_t { Never, UpTo, Always };
  Kind kind = Kind::Always;
  std::uint32_t limit = 0;  // for UpTo: the number of URLs the chain may request, the first included

  static RedirectPolicy never() { return {Kind::Never, 0}; }
  static RedirectPolicy up_to(std::uint32_t limit) { return {Kind::UpTo, limit}; }
  static RedirectPolicy always() { return {Kind::Always, 0}; }
  bool operator==(const RedirectPolicy&) const = default;
};

}  // namespace http_client
