// The reader of a streamed Hugging Face responses reply: each data line is decoded as one event
// (stream_event.h) and mapped to at most one item. The created event gives the response id, in an
// item of its own without content, before any text; each output-text delta gives its text as
// received (possibly empty); a completed event whose response reports an error, and a failed
// event, give an error item. Every other event, reasoning included, gives nothing.
//
// Errors never end the stream: a line that does not decode is "Unexpected error: Invalid response
// format", a failed body read "Unexpected error: ..." with its deepest cause; only the end of the
// body ends it.
#pragma once

#include <optional>
#include <string_view>

#include "ai/language_model/body_stream.h"
#include "ai/language_model/response.h"
#include "ai/provider/hugging_face/language_model/responses_api/stream_event.h"
#include "http-client/http_client/http_body.h"

namespace ai::provider::hugging_face::responses_api {

// The item of one decoded event, or none.
std::optional<language_model::LanguageModelResponseStream::Item> event_item(ResponseStream event);

// The incremental form, fed the body's chunks.
using HuggingFaceDecoder = language_model::SseItemDecoder<ResponseStream, &event_item>;

language_model::LanguageModelResponseStream response_stream(http_client::HttpBody body);

}  // namespace ai::provider::hugging_face::responses_api
