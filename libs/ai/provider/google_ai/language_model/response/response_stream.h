// The Google AI stream reader: turns the body of a successful streamed generate-content reply
// into the items of a language-model exchange. Each line "data: " + one JSON chunk (exactly that
// prefix; other lines are skipped, and there is no "[DONE]" marker) is read whole and strictly as
// a `Response`; its item holds the chunk's content alone: the candidates' contents in order, each
// converted to the chat's content and appended to the first, or no content when no candidate
// has any. A prompt blocked by the service, a candidate stopped for safety, recitation or another
// reason that leaves the reply unfinished, and a chunk that holds the service's error record
// instead ({"error": {"code", "message", "status"}}) are error items with the reason or the
// message (after the chunk's content, if it has any). A failed line is the error item
// "Unexpected error from server", a chunk that does not read "Unexpected error: Invalid response
// format". Errors never end the stream; only the end of the body does. The reply is whole once a
// candidate gives its finish reason (or the service refuses or fails it); a body that ends before
// gives an error item (xresponse::ReplyEnd).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "ai/language_model/response.h"
#include "ai/provider/google_ai/language_model/response/response.h"
#include "ai/xresponse/line_splitter.h"
#include "ai/xresponse/poll.h"
#include "ai/xresponse/reply_end.h"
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
  // `status`: the reply's success status.
  explicit GoogleAIResponseStream(std::uint16_t status = 200) : end_(status) {}
  void feed(std::string_view chunk) { lines_.feed(chunk); }
  void finish() { lines_.finish(); }
  void fail(vara::Error error) { lines_.fail(std::move(error)); }
  xresponse::Poll<Item> next();

 private:
  xresponse::Poll<Item> at_end();
  // What one data line gives, its chunk read from `text`.
  xresponse::Poll<Item> read_chunk(std::string_view text);

  xresponse::LineSplitter lines_;
  std::optional<vara::Error> refusal_;  // due after the content of its chunk
  xresponse::ReplyEnd end_;
  bool saw_stream_ = false;  // a data line, a comment or another field of an event stream arrived
  bool read_failed_ = false;
  std::string preamble_;  // the lines before the first data line
};

ai::language_model::LanguageModelResponseStream google_ai_response_stream(http_client::HttpBody body,
                                                                          std::uint16_t status);

}  // namespace ai::provider::google_ai::language_model::response
