// The reader of a streamed Hugging Face responses reply: each data line is decoded as one event
// (stream_event.h) and mapped to at most one item. The created event gives the response id, in an
// item of its own without content, before any text; each output-text delta gives its text as
// received (possibly empty); a completed event whose response reports an error, a failed event,
// an error event (with its message) and an incomplete event (with the reason the response
// stopped) give an error item. Every other event, reasoning included, gives nothing.
//
// Errors never end the stream: a line that does not decode is "Unexpected error: Invalid response
// format", a failed body read "Unexpected error: ..." with its deepest cause; only the end of the
// body ends it. The reply is complete with its completed, failed, incomplete or error event; a
// body that ends before gives an error item.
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

struct HuggingFaceReader {
  static constexpr bool kDoneCloses = false;
  language_model::EventItems read(ResponseStream event, xresponse::ReplyEnd& end);
};

// The incremental form, fed the body's chunks.
using HuggingFaceDecoder = language_model::SseItemDecoder<ResponseStream, HuggingFaceReader>;

// `status`: the reply's success status.
language_model::LanguageModelResponseStream response_stream(http_client::HttpBody body, std::uint16_t status);

}  // namespace ai::provider::hugging_face::responses_api
