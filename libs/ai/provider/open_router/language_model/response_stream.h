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

#include "ai/language_model/response.h"
#include "ai/provider/open_router/language_model/response.h"
#include "ai/xresponse/sse_event_stream.h"
#include "http-client/http_client/http_body.h"

namespace ai::provider::open_router {

// The incremental form, fed the body's chunks (see language_model/body_stream.h).
class OpenRouterDecoder {
 public:
  using Item = language_model::LanguageModelResponseStream::Item;

  void feed(std::string_view chunk) { events_.feed(chunk); }
  void finish() { events_.finish(); }
  void fail(vara::Error error) { events_.fail(std::move(error)); }
  xresponse::Poll<Item> next();

 private:
  xresponse::SseEventStream<response::ResponseStream> events_;
};

language_model::LanguageModelResponseStream response_stream(http_client::HttpBody body);

}  // namespace ai::provider::open_router
