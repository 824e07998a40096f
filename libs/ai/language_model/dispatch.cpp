/*
 * Picks, from the provider's kind, the family function that performs the exchange, and passes its
 * stream or error back unchanged. The kinds without such a function are answered here, with an
 * error built from the provider's name and without awaiting anything, so no request goes out for
 * them. Two messages keep these cases apart: one for a family that is not available yet, one for a
 * provider that serves no language models.
 */
#include "ai/language_model/dispatch.h"

#include "ai/provider/deep_seek/provider.h"
#include "ai/provider/github_copilot/provider.h"
#include "ai/provider/hugging_face/provider.h"
#include "ai/provider/lm_studio/provider.h"
#include "ai/provider/ollama/provider.h"
#include "ai/provider/open_ai/language_model/responses_api/request/request.h"
#include "ai/provider/open_router/provider.h"
#include "ai/provider/vercel/provider.h"
#include "ai/provider/x_ai/provider.h"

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
  // There is no default label, so a compiler that checks switches over enumerations can report a
  // kind that has no case here.
  switch (provider.kind()) {
    case ProviderKind::Ollama: {
      // The provider is passed on by reference across the suspension, so the caller must keep it
      // alive until the task finishes. The request belongs to this coroutine and is moved on, so
      // it must not be read after this call.
      auto stream = co_await provider::ollama::request_language_model(provider, std::move(request));
      // Returning the local by name moves it out, so the stream is not copied.
      co_return stream;
    }
    case ProviderKind::OpenAI: {
      auto stream = co_await provider::open_ai::responses_api::request_language_model(provider, std::move(request));
      co_return stream;
    }
    case ProviderKind::HuggingFace: {
      auto stream = co_await provider::hugging_face::request_language_model(provider, std::move(request));
      co_return stream;
    }
    case ProviderKind::OpenRouter: {
      auto stream = co_await provider::open_router::request_language_model(provider, std::move(request));
      co_return stream;
    }
    case ProviderKind::XAI: {
      auto stream = co_await provider::x_ai::request_language_model(provider, std::move(request));
      co_return stream;
    }
    case ProviderKind::DeepSeek: {
      auto stream = co_await provider::deep_seek::request_language_model(provider, std::move(request));
      co_return stream;
    }
    case ProviderKind::Vercel: {
      auto stream = co_await provider::vercel::request_language_model(provider, std::move(request));
      co_return stream;
    }
    case ProviderKind::GithubCopilot: {
      auto stream = co_await provider::github_copilot::request_language_model(provider, std::move(request));
      co_return stream;
    }
    case ProviderKind::LMStudio: {
      auto stream = co_await provider::lm_studio::request_language_model(provider, std::move(request));
      co_return stream;
    }
    case ProviderKind::Anthropic: co_return vara::Unexpected(family_not_available(provider, "Messages"));
    case ProviderKind::GoogleAI: co_return vara::Unexpected(family_not_available(provider, "generate-content"));
    case ProviderKind::AmazonBedrock: co_return vara::Unexpected(family_not_available(provider, "Converse"));
    case ProviderKind::Stability:
    case ProviderKind::KlingAI:
    case ProviderKind::Replicate: co_return vara::Unexpected(unsupported_provider_error(provider));
  }
  // Reached only when the kind holds a value outside the cases above; without it the coroutine
  // would run off its end with no result, which is undefined behaviour.
  co_return vara::Unexpected(unsupported_provider_error(provider));
}

}  // namespace ai::language_model
