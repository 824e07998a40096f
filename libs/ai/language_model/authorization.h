// The API-key rules of the language-model dispatch: when each provider family checks for its
// key, the text it fails with when none is stored, and the headers that carry the key. The key
// is the provider's stored api_key, sent as stored; it never appears in an error or log text.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "ai/provider/provider.h"
#include "http-client/http_client/header_map.h"
#include "vara/error/error.h"

namespace ai::language_model {

// None: the family sends no key. First: checked before the request record is built (so a
// missing key wins over an unknown model). AfterRecord: checked once the record is built.
enum class KeyCheck : std::uint8_t { None, First, AfterRecord };

KeyCheck key_check(provider::ProviderKind kind);

// The family's text for a missing key: a fixed text for some, "Provide your " + name + " API key
// in settings to continue" for the others.
std::string missing_key_text(provider::ProviderKind kind, std::string_view provider_name);

// The stored key, or the family's missing-key error.
vara::Result<std::string_view> required_api_key(const provider::Provider& provider);

// The headers of a language-model request, in the order they are sent: "Content-Type" first,
// then the family's key header(s). Fails, without naming the key, when the key holds characters
// a header value cannot carry.
vara::Result<http_client::HeaderMap> request_headers(provider::ProviderKind kind,
                                                     std::optional<std::string_view> api_key);

// Whether `value` can be sent as a header value (no control characters but tab).
bool is_valid_header_value(std::string_view value);

}  // namespace ai::language_model
