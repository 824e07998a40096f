/*
 * Splits the Kling AI key into its two halves and signs a short-lived JSON Web Token with them.
 * The access key is named openly in the payload as issuer, while the secret key serves just as the
 * HMAC key. The caller supplies the time, taken from unix_now in video_model.cpp, so signing
 * depends on its arguments alone.
 */
#include "ai/provider/kling_ai/video_model/token.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <chrono>

#include "ai/media/base64.h"
#include "vara/text/text.h"
#include "vara/text/utf8.h"
#include "xjson/xjson.h"

namespace ai::provider::kling_ai {

namespace {

struct JwtHeader {
  std::string alg = "HS256";
  std::string typ = "JWT";
};
struct JwtPayload {
  std::string iss;
  std::uint64_t exp = 0;
  std::uint64_t nbf = 0;
};

}  // namespace
}  // namespace ai::provider::kling_ai

template <>
struct xjson::Describe<ai::provider::kling_ai::JwtHeader> {
  static auto description() {
    using R = ai::provider::kling_ai::JwtHeader;
    return record<R>("JwtHeader", field("alg", &R::alg), field("typ", &R::typ));
  }
};
template <>
struct xjson::Describe<ai::provider::kling_ai::JwtPayload> {
  static auto description() {
    using R = ai::provider::kling_ai::JwtPayload;
    return record<R>("JwtPayload", field("iss", &R::iss), field("exp", &R::exp), field("nbf", &R::nbf));
  }
};

namespace ai::provider::kling_ai {

namespace {

// The key's first five characters when it has more, else nothing: enough to recognise the key,
// too few to leak it. A byte that is no UTF-8 shows as U+FFFD, so the message stays text.
std::string key_preview(std::string_view api_key) {
  std::string shown;
  std::size_t at = 0;
  for (int count = 0; count < 5 && at < api_key.size(); ++count) {
    auto c = vara::decode_utf8_at(api_key, at);
    std::string_view taken = api_key.substr(at, c.len);
    shown += vara::is_valid_utf8(taken) ? taken : std::string_view("\xEF\xBF\xBD");
    at += c.len;
  }
  // Reaching the end means the key has five characters or fewer, and showing it would reveal all
  // of it: "abcdef" gives "abcde", "abcde" gives nothing.
  return at < api_key.size() ? shown : std::string();
}

}  // namespace

vara::Result<Credentials> split_credentials(std::string_view api_key) {
  std::size_t colon = api_key.find(':');
  if (colon == std::string_view::npos) {
    return vara::fail("Kling AI credentials must be in `access_key:secret_key` format. Got: {}...",
                      key_preview(api_key));
  }
  // Later colons stay in the secret: "a:b:c" gives "a" and "b:c". Either half may be empty.
  return Credentials{std::string(api_key.substr(0, colon)), std::string(api_key.substr(colon + 1))};
}

std::string sign_token(const Credentials& credentials, std::uint64_t now_seconds) {
  // Starting five seconds in the past tolerates a clock slightly ahead of the service's; the token
  // ends 30 minutes after now.
  JwtPayload payload{credentials.access_key, now_seconds + 1800, now_seconds - 5};
  // The MAC covers this exact text, so the same string must be both signed and sent.
  std::string signing_input = media::encode_base64_url(xjson::to_string(JwtHeader{})) + "." +
                              media::encode_base64_url(xjson::to_string(payload));
  unsigned char mac[EVP_MAX_MD_SIZE];
  unsigned int mac_size = 0;
  HMAC(EVP_sha256(), credentials.secret_key.data(), static_cast<int>(credentials.secret_key.size()),
       reinterpret_cast<const unsigned char*>(signing_input.data()), signing_input.size(), mac, &mac_size);
  // mac_size, set by HMAC, limits the encoding to the 32 bytes of SHA-256; the buffer is larger.
  return signing_input + "." + media::encode_base64_url(std::string_view(reinterpret_cast<const char*>(mac), mac_size));
}

vara::Result<std::uint64_t> unix_now() {
  auto since_epoch = std::chrono::system_clock::now().time_since_epoch();
  // A negative count would turn into a huge number in the unsigned result.
  if (since_epoch.count() < 0) return vara::fail("the system clock is set before 1970");
  return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::seconds>(since_epoch).count());
}

}  // namespace ai::provider::kling_ai
