// The mapping of the provider-independent request onto OpenRouter's record. Pure; cannot fail.
//
// Messages go out in order, but one that carries nothing (empty text, or parts of which none has
// a non-empty text or image) is left out; links and files are dropped from the parts, images go
// as data URLs. The system prompt, penalties, top p, top k, reasoning effort and web search are
// not carried. The temperature is sent unscaled as a 32-bit float, 0 when there is none; the
// token limit as it is, and not at all when it is negative (the key is an unsigned count). Usage
// reporting is asked to stay off.
#pragma once

#include "ai/language_model/request.h"
#include "ai/provider/open_router/language_model/request.h"

namespace ai::provider::open_router {

Request open_router_request(const language_model::LanguageModelRequest& request);

}  // namespace ai::provider::open_router
