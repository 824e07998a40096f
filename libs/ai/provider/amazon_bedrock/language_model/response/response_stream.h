// The Bedrock stream reader: turns the body of a successful Converse stream reply, an event
// stream of binary frames (event_stream.h), into the items of a language-model exchange. Each
// event frame's JSON payload is read strictly as the `StreamEvent` member its ":event-type"
// names, each exception frame's as the member its ":exception-type" names; then:
//   - an exception: an error item, "Bedrock throttling: " and the service's message, and so on;
//   - a content-block delta with text: an item with exactly that text;
//   - anything else (starts, stops, tool and reasoning deltas, usage, unknown event types): nothing.
// An exception type outside the four known ones and an "error" frame are error items with the
// service's text as well. A broken frame, a payload that does not read and a failed body read are
// error items; only a broken framing or the end of the body ends the stream. The reply is whole
// with "messageStop" or an exception; a body that ends before gives an error item, and one whose
// bytes were never frames (a JSON or HTML body) gives the error it holds (xresponse::ReplyEnd).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "ai/language_model/response.h"
#include "ai/provider/amazon_bedrock/language_model/response/event_stream.h"
#include "ai/provider/amazon_bedrock/language_model/response/stream_event.h"
#include "ai/xresponse/poll.h"
#include "ai/xresponse/reply_end.h"
#include "http-client/http_client/http_body.h"

namespace ai::provider::amazon_bedrock::language_model::response {

using Item = ai::language_model::LanguageModelResponseStream::Item;

// What one read event yields: an item, an error item, or nothing.
std::optional<Item> item_of(const StreamEvent& event);
// What one frame yields.
std::optional<Item> item_of(const Frame& frame);

class BedrockResponseStream {
 public:
  // `status`: the reply's success status.
  explicit BedrockResponseStream(std::uint16_t status = 200) : end_(status) {}
  void feed(std::string_view chunk);
  void finish();
  void fail(vara::Error error);
  xresponse::Poll<Item> next();

 private:
  // What a frame gives, closing the reply on its closing event or an exception.
  std::optional<Item> read(const Frame& frame);
  xresponse::Poll<Item> at_end();

  EventStreamDecoder frames_;
  std::optional<vara::Error> read_error_;
  xresponse::ReplyEnd end_;
  bool ended_ = false;
  bool finished_ = false;
  // The body's bytes until a frame's prelude checks out, kept in case it never does.
  std::string unframed_;
  bool unframed_body_ = false;  // the framing broke before any frame: the body is not a stream
};

ai::language_model::LanguageModelResponseStream amazon_bedrock_response_stream(http_client::HttpBody body,
                                                                               std::uint16_t status);

}  // namespace ai::provider::amazon_bedrock::language_model::response
