// The Responses stream reader: turns the body of a successful streamed Responses reply into the
// items of a language-model exchange. Of the events it passes on
//   - "response.created": an item with the response's id as provider message id, no content;
//   - "response.output_text.delta", "response.refusal.delta": a text item with the increment;
//   - "response.content_part.added": a text item with the part's opening text or refusal;
//   - "response.output_item.done" of an image generation call with a result: an item holding
//     one base64 file part (the generated image);
//   - "error" (its message at the top or nested under "error") and "response.failed": an error
//     item with the service's message;
//   - "response.incomplete": an error item naming why the response stopped (the output limit).
// Every other event is dropped. An event the reader does not act on never yields an error item,
// even when it does not decode (the service adds event kinds and values over time), so unless
// debug logging shows it, it is only checked to be JSON; an event it acts on yields "Unexpected
// error: Invalid response format" only when a member it uses does not decode. Text that is not JSON, a failed line and
// a body that is not UTF-8 are error items too. Errors never end the stream; only the end of the body does. The reply
// is whole with "response.completed", "response.failed", "response.incomplete" or "error"; a body that ends before
// gives an error item (xresponse::ReplyEnd).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "ai/language_model/response.h"
#include "ai/xresponse/poll.h"
#include "ai/xresponse/reply_end.h"
#include "ai/xresponse/sse_event_stream.h"
#include "http-client/http_client/http_body.h"
#include "vara/error/error.h"
#include "xjson/value/text_reader.h"

namespace ai::provider::open_ai::responses_api {

using Item = language_model::LanguageModelResponseStream::Item;

// What one event text (the data of one line) yields: an item, an error item, or nothing. Closes
// `end` on the events that end the reply.
std::optional<Item> read_event(std::string_view text, xresponse::ReplyEnd& end);
std::optional<Item> read_event(std::string_view text);
// The same, unescaping strings in `scratch` (a reader of many events reuses its room).
std::optional<Item> read_event(std::string_view text, xresponse::ReplyEnd& end, xjson::TextScratch& scratch);
// The same from the event decoded whole, the slower way read_event takes for the events it does
// not read from their used members alone; it gives what read_event gives (tests and fuzzing check
// that the two agree).
std::optional<Item> read_event_whole(std::string_view text, xresponse::ReplyEnd& end);

// The incremental decoder of a reply body (see language_model/body_stream.h).
class ResponseStreamDecoder {
 public:
  // `status`: the reply's success status.
  explicit ResponseStreamDecoder(std::uint16_t status = 200) : end_(status) {}
  void feed(std::string_view chunk) { lines_.feed(chunk); }
  void finish() { lines_.finish(); }
  void fail(vara::Error error) { lines_.fail(std::move(error)); }
  xresponse::Poll<Item> next();

 private:
  xresponse::SseDataLines lines_;
  xresponse::ReplyEnd end_;
  xjson::TextScratch scratch_;
};

// The reader over a reply body, read only as its items are asked for.
language_model::LanguageModelResponseStream open_ai_responses_stream(http_client::HttpBody body, std::uint16_t status);

}  // namespace ai::provider::open_ai::responses_api
