// The Google AI stream reader: turns the body of a successful streamed generate-content reply
// into the items of a language-model exchange. Each line "data: " + one JSON chunk (exactly that
// prefix; other lines are skipped, and there is no "[DONE]" marker) is read whole and strictly as
// a `Response`; its item holds the chunk's content alone: the candidates' contents in order, each
// converted to the chat's content and appended to the first, or no content when no candidate
// has any. A prompt blocked by the service, or a candidate stopped for safety, is an error item
// with the reason (after the chunk's content, if it has any). A failed line is the error item
// "Unexpected error from server", a chunk that does not read "Unexpected error: Invalid response
// format". Errors never end the stream; only the end of the body does.
#pragma once

#include <optional>
#include <string_view>

#include "ai/language_model/response.h"
#include "ai/provider/google_ai/language_model/response/response.h"
#include "ai/xresponse/line_splitter.h"
#include "ai/xresponse/poll.h"
#include "http-client/http_client/http_body.h"

namespace ai::provider::google_ai::language_model::response {

using Item = ai::language_model::LanguageModelResponseStream::Item;

// The item of one read chunk (no content when no candidate has content).
ai::language_model::LanguageModelResponse item_of(const Response& chunk);
// Why the service refused to go on with this chunk's reply, if it did.
std::optional<vara::Error> refusal_of(const Response& chunk);

// The incremental decoder of a reply body (see language_model/body_stream.h).
class GoogleAIResponseStream {
 public:
  void feed(std::string_view chunk) { lines_.feed(chunk); }
  void finish() { lines_.finish(); }
  void fail(vara::Error error) { lines_.fail(std::move(error)); }
  xresponse::Poll<Item> next();

 private:
  xresponse::LineSplitter lines_;
  std::optional<vara::Error> refusal_;  // due after the content of its chunk
};

ai::language_model::LanguageModelResponseStream google_ai_response_stream(http_client::HttpBody body);

}  // namespace ai::provider::google_ai::language_model::response
