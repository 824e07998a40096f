#include "ai/language_model/dispatch.h"

#include "ai/provider/ollama/provider.h"
#include "ai/provider/open_ai/language_model/responses_api/request/request.h"

namespace ai::language_model {
namespace {

using provider::ProviderKind;

// The families whose request records and stream readers are not part of this build yet answer
// with a clear error naming the provider; each gets its branch here when it arrives.
vara::Error family_not_available(const provider::Provider& provider, std::string_view family) {
  return vara::Error(fmt::format("{} requests over the {} API are not available yet", provider.name().view(), family));
}

}  // namespace

vara::Error unsupported_provider_error(const provider::Provider& provider) {
  return vara::Error(fmt::format("{} does not support stream language request", provider.name().view()));
}

scheduler::Task<vara::Result<LanguageModelResponseStream>> request_language_model(const provider::Provider& provider,
                                                                                  LanguageModelRequest request) {
  switch (provider.kind()) {
    case ProviderKind::Ollama: {
      auto stream = co_await provider::ollama::request_language_model(provider, std::move(request));
      co_return stream;
    }
    case ProviderKind::OpenAI: {
      auto stream = co_await provider::open_ai::responses_api::request_language_model(provider, std::move(request));
      co_return stream;
    }
    case ProviderKind::HuggingFace:
      co_return vara::Unexpected(family_not_available(provider, "Hugging Face responses"));
    case ProviderKind::OpenRouter: co_return vara::Unexpected(family_not_available(provider, "OpenRouter chat"));
    case ProviderKind::XAI:
    case ProviderKind::DeepSeek:
    case ProviderKind::Vercel:
    case ProviderKind::GithubCopilot:
    case ProviderKind::LMStudio: co_return vara::Unexpected(family_not_available(provider, "chat completions"));
    case ProviderKind::Anthropic: co_return vara::Unexpected(family_not_available(provider, "Messages"));
    case ProviderKind::GoogleAI: co_return vara::Unexpected(family_not_available(provider, "generate-content"));
    case ProviderKind::AmazonBedrock: co_return vara::Unexpected(family_not_available(provider, "Converse"));
    case ProviderKind::Stability:
    case ProviderKind::KlingAI:
    case ProviderKind::Replicate: co_return vara::Unexpected(unsupported_provider_error(provider));
  }
  co_return vara::Unexpected(unsupported_provider_error(provider));
}

}  // namespace ai::language_model
