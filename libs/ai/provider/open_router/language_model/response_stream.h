// The reader of OpenRouter's streamed reply: each data line is decoded as a chunk, and each chunk
// whose last choice's delta has content text becomes one text item holding exactly that text (a
// delta, possibly empty). Reasoning text, tool-call fragments and usage are read and dropped; no
// item carries a message id.
//
// A line that does not decode (an error object among them) becomes "Unexpected error: Invalid
// response format", a failed body read "Unexpected error: ..." with its deepest cause; neither
// ends the stream, which ends only with the body.
#pragma once

#include <string_view>

#include "ai/language_model/body_stream.h"
#include "ai/language_model/response.h"
#include "ai/provider/open_router/language_model/response.h"
#include "http-client/http_client/http_body.h"

namespace ai::provider::open_router {

// The item of one decoded chunk, or none when its last choice carries no content text.
std::optional<language_model::LanguageModelResponseStream::Item> chunk_item(response::ResponseStream chunk);

// The incremental form, fed the body's chunks.
using OpenRouterDecoder = language_model::SseItemDecoder<response::ResponseStream, &chunk_item>;

language_model::LanguageModelResponseStream response_stream(http_client::HttpBody body);

}  // namespace ai::provider::open_router
