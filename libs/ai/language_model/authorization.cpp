/*
 * Maps a provider kind to its key rules through switches: when a missing key is noticed, which
 * text reports it, and which headers carry the key. required_api_key takes its text from
 * missing_key_text, and request_headers passes each key it sends through is_valid_header_value
 * first. request_headers does not itself insist on a key, so a caller that needs one has to obtain
 * it from required_api_key beforehand.
 */
#include "ai/language_model/authorization.h"

#include <fmt/format.h>

namespace ai::language_model {

using provider::ProviderKind;

// None covers the language-model dispatch only: Stability and Replicate image requests still fail
// without a key.
KeyCheck key_check(ProviderKind kind) {
  switch (kind) {
    case ProviderKind::GoogleAI:
    case ProviderKind::XAI:
    case ProviderKind::DeepSeek:
    case ProviderKind::Vercel: return KeyCheck::First;
    case ProviderKind::OpenAI:
    case ProviderKind::HuggingFace:
    case ProviderKind::OpenRouter:
    case ProviderKind::Anthropic:
    case ProviderKind::GithubCopilot:
    case ProviderKind::AmazonBedrock: return KeyCheck::AfterRecord;
    case ProviderKind::LMStudio:
    case ProviderKind::Ollama:
    case ProviderKind::Stability:
    case ProviderKind::KlingAI:
    case ProviderKind::Replicate: return KeyCheck::None;
  }
  return KeyCheck::None;
}

std::string missing_key_text(ProviderKind kind, std::string_view provider_name) {
  switch (kind) {
    case ProviderKind::OpenRouter: return "provide your Open Router API key in the settings to continue";
    case ProviderKind::Anthropic: return "provide your Anthropic API key in the settings to continue";
    case ProviderKind::XAI: return "provide your xAI API key in the settings to continue";
    case ProviderKind::DeepSeek: return "provide your DeepSeek API key in the settings to continue";
    case ProviderKind::Vercel: return "provide your Vercel API key in the settings to continue";
    case ProviderKind::AmazonBedrock: return "provide your Amazon Bedrock API key in the settings to continue";
    default: return provider::missing_key_message(provider_name).str();
  }
}

vara::Result<std::string_view> required_api_key(const provider::Provider& provider) {
  if (!provider.api_key()) return vara::fail("{}", missing_key_text(provider.kind(), provider.name()));
  // The view does not own the text, so the provider must keep its key unchanged while the result
  // is in use.
  return provider.api_key()->view();
}

bool is_valid_header_value(std::string_view value) {
  for (char ch : value) {
    // Without the cast, a byte from 0x80 up would be negative where char is signed and count as a
    // control character; with it, UTF-8 text passes.
    auto c = static_cast<unsigned char>(ch);
    if ((c < 0x20 && c != '\t') || c == 0x7F) return false;
  }
  return true;
}

vara::Result<http_client::HeaderMap> request_headers(ProviderKind kind, std::optional<std::string_view> api_key) {
  http_client::HeaderMap headers;
  auto key_header = [&](std::string name, std::string_view prefix) -> vara::Result<void> {
    // A missing key counts as empty here, so an Authorization header would read "Bearer " with
    // nothing after it.
    std::string_view key = api_key.value_or("");
    // A carriage return or line feed in the key would end the header and start another one. The
    // error names the header, not the key.
    if (!is_valid_header_value(key))
      return vara::fail("failed to build the request: invalid value of header \"{}\"", name);
    headers.append(std::move(name), fmt::format("{}{}", prefix, key));
    return {};
  };
  switch (kind) {
    // These kinds get no headers even when a key is passed in.
    case ProviderKind::Ollama:
    case ProviderKind::Stability:
    case ProviderKind::KlingAI:
    case ProviderKind::Replicate: return headers;
    case ProviderKind::LMStudio: headers.append("Content-Type", "application/json"); return headers;
    case ProviderKind::Anthropic:
      headers.append("Content-Type", "application/json");
      headers.append("anthropic-version", "2023-06-01");
      TRY(key_header("x-api-key", ""));
      return headers;
    case ProviderKind::GoogleAI:
      headers.append("Content-Type", "application/json");
      TRY(key_header("x-goog-api-key", ""));
      return headers;
    case ProviderKind::AmazonBedrock:
      headers.append("Content-Type", "application/json");
      headers.append("Accept", "application/json");
      TRY(key_header("Authorization", "Bearer "));
      return headers;
    case ProviderKind::OpenAI:
    case ProviderKind::HuggingFace:
    case ProviderKind::OpenRouter:
    case ProviderKind::XAI:
    case ProviderKind::Vercel:
    case ProviderKind::GithubCopilot:
    case ProviderKind::DeepSeek:
      headers.append("Content-Type", "application/json");
      TRY(key_header("Authorization", "Bearer "));
      return headers;
  }
  return headers;
}

}  // namespace ai::language_model
