// request_image_model: the one operation through which the chat engine asks a provider for
// images. It matches on the provider kind (OpenAI, xAI, Hugging Face, Stability, Replicate;
// every other kind fails at once), checks the key before anything is sent, performs the
// provider's exchange and answers the images as content parts: revised prompts as text, then
// each image as a remote URL, Base64 text or the bytes of the reply. Nothing is retried; a
// Replicate prediction that is still running when the held-open request returns is polled
// until it ends, waiting through the given Sleep between polls.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "ai/language_model/response.h"
#include "ai/media/exchange.h"
#include "ai/provider/provider.h"
#include "scheduler/task/task.h"
#include "vara/error/error.h"
#include "vara/shared_string/shared_string.h"
#include "xcontent/content/content.h"

namespace ai::image_model {

using vara::SharedString;

struct ImageModelRequest {
  SharedString model_id;
  xcontent::Content content;
  std::uint64_t n = 1;
  SharedString size;  // empty: no size where the provider allows leaving it out
};

// `Request { model_id: "...", content: ..., n: 1, size: "1024x1024" }`
std::string debug_text(const ImageModelRequest& request);

// Between two polls of a running Replicate prediction, and how many polls at most.
inline constexpr std::chrono::milliseconds kReplicatePollInterval{2000};
inline constexpr int kReplicateMaxPolls = 150;

// The provider must outlive the returned task.
scheduler::Task<vara::Result<language_model::LanguageModelResponse>> request_image_model(
    ImageModelRequest request, const provider::Provider& provider, media::Sleep sleep);

}  // namespace ai::image_model
