// request_language_model: the one operation through which the program asks a provider for a
// language-model reply. It matches on the provider kind, performs exactly one exchange with that
// provider's chat API and answers the stream of the reply, or an error (a missing key, a provider
// without language models, a model the provider does not know, a transport failure, an error
// status). It touches no entity; the provider is borrowed for the duration of the operation.
#pragma once

#include "ai/language_model/request.h"
#include "ai/language_model/response.h"
#include "ai/provider/provider.h"
#include "scheduler/task/task.h"
#include "vara/error/error.h"

namespace ai::language_model {

scheduler::Task<vara::Result<LanguageModelResponseStream>> request_language_model(const provider::Provider& provider,
                                                                                  LanguageModelRequest request);

// The error of the providers that serve no language models: the display name followed by
// " does not support stream language request".
vara::Error unsupported_provider_error(const provider::Provider& provider);

}  // namespace ai::language_model
