// The read-aloud request: one POST of a SpeechRequest to the OpenAI provider's speech endpoint,
// answering the audio body unread so that the caller can stream it to disk. Only the OpenAI
// provider speaks; every other kind, and a provider without a key, fails before anything is sent.
// A reply whose status is not a success fails with the provider error read from its body.
// Nothing is retried.
#pragma once

#include "ai/provider/open_ai/speech_model/request.h"
#include "ai/provider/provider.h"
#include "http-client/http_client/http_body.h"
#include "scheduler/task/task.h"
#include "vara/error/error.h"

namespace ai::speech_model {

// The model the speak button asks for.
inline constexpr const char* kSpeechModel = "gpt-4o-mini-tts";

// The speak button's request: that model, the text unchanged, voice "alloy", MP3 audio.
provider::open_ai::SpeechRequest speech_request_for(std::string text);

// The provider is taken by value: the task keeps its own copy.
scheduler::Task<vara::Result<http_client::HttpBody>> request_speech(provider::Provider provider,
                                                                    provider::open_ai::SpeechRequest request);

}  // namespace ai::speech_model
