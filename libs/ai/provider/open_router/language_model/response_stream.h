// The reader of OpenRouter's streamed reply: each data line is decoded as a chunk, and each chunk
// whose last choice's delta has content text becomes one text item holding exactly that text (a
// delta, possibly empty). Reasoning text, tool-call fragments and usage are read and dropped; no
// item carries a message id. A chunk that reports an error gives its text, when it has any, and
// then an error item with the service's message.
//
// A line that does not decode (a bare error object among them) becomes "Unexpected error: Invalid
// response format", a failed body read "Unexpected error: ..." with its deepest cause; neither
// ends the stream, which ends only with the body. The reply is complete with a chunk that gives a
// finish reason or an error, or with "[DONE]"; a body that ends before gives an error item.
#pragma once

#include <string_view>

#include "ai/language_model/body_stream.h"
#include "ai/language_model/response.h"
#include "ai/provider/open_router/language_model/response.h"
#include "http-client/http_client/http_body.h"

namespace ai::provider::open_router {

// What one decoded chunk gives: the text of its last choice, the error it reports, or both.
struct OpenRouterReader {
  static constexpr bool kDoneCloses = true;
  language_model::EventItems read(response::ResponseStream chunk, xresponse::ReplyEnd& end);
};

// The incremental form, fed the body's chunks.
using OpenRouterDecoder = language_model::SseItemDecoder<response::ResponseStream, OpenRouterReader>;

// `status`: the reply's success status.
language_model::LanguageModelResponseStream response_stream(http_client::HttpBody body, std::uint16_t status);

}  // namespace ai::provider::open_router
