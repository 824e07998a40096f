// The Anthropic stream reader: turns the body of a successful streamed Messages reply into the
// items of a language-model exchange. Every event is read whole and strictly (stream_event.h);
// of what it carries only text reaches the consumer:
//   - "message_start": one item with the text of the message's text blocks (empty as a rule);
//   - "content_block_start" of a text block: an item with its opening text;
//   - "content_block_delta" of a text delta: an item with the increment;
//   - "error": an error item with exactly the service's message.
// Thinking, signatures, tool calls, citations, usage and stop reasons are read and dropped. An
// event that does not read, a failed line and a body that is not UTF-8 are error items. Errors
// never end the stream; only the end of the body does ("message_stop" and "[DONE]" do not). The
// reply is whole with "message_stop" or an "error" event; a body that ends before gives an error
// item (xresponse::ReplyEnd).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "ai/language_model/body_stream.h"
#include "ai/language_model/response.h"
#include "ai/provider/anthropic/language_model/response/stream_event.h"
#include "ai/xresponse/poll.h"
#include "ai/xresponse/sse_event_stream.h"
#include "http-client/http_client/http_body.h"
#include "vara/error/error.h"

namespace ai::provider::anthropic::response {

using Item = language_model::LanguageModelResponseStream::Item;

// What one read event yields: an item, an error item, or nothing.
std::optional<Item> item_of(const ResponseStream& event);

struct AnthropicReader {
  static constexpr bool kDoneCloses = false;
  language_model::EventItems read(ResponseStream event, xresponse::ReplyEnd& end);
};

// The incremental decoder of a reply body (see language_model/body_stream.h); next() is the poll
// of the stream.
using AnthropicResponseStream = language_model::SseItemDecoder<ResponseStream, AnthropicReader>;

// The reader over a reply body, read only as its items are asked for. `status`: the reply's
// success status.
language_model::LanguageModelResponseStream anthropic_response_stream(http_client::HttpBody body, std::uint16_t status);

}  // namespace ai::provider::anthropic::response
