// The short-lived token with which every Kling AI call is authorised: a JSON Web Token signed
// with HMAC-SHA256 from the access key and secret key that the provider's API key holds as
// "access_key:secret_key". A new token is made for every request; none is kept.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "vara/error/error.h"

namespace ai::provider::kling_ai {

struct Credentials {
  std::string access_key;
  std::string secret_key;
};

// Split at the first colon; fails with a message that shows at most the key's first five
// characters.
vara::Result<Credentials> split_credentials(std::string_view api_key);

// Valid from `now_seconds` - 5 to `now_seconds` + 1800.
std::string sign_token(const Credentials& credentials, std::uint64_t now_seconds);

// The system clock in whole seconds since 1970; fails for a clock set before it.
vara::Result<std::uint64_t> unix_now();

}  // namespace ai::provider::kling_ai
