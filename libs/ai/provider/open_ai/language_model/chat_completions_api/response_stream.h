// The reader of a streamed chat-completions reply (xAI, DeepSeek, GitHub Copilot, LM Studio,
// Vercel): each data line is decoded as a chunk or an error object, and each chunk whose last
// choice carries content text becomes one text item holding exactly that text (a delta, possibly
// empty). Roles, tool-call fragments, citations, log probabilities and usage are read and
// dropped; nothing accumulates across chunks and no item carries a message id.
//
// An error object in the stream becomes an error item with the service's message; a line that
// does not decode becomes "Unexpected error: Invalid response format"; a failed body read becomes
// "Unexpected error: ..." with its deepest cause. None of them ends the stream: only the end of
// the body does. The reply is complete with a chunk that gives a finish reason, "[DONE]" or an
// error object; a body that ends before any of them gives an error item at its end.
#pragma once

#include <string_view>

#include "ai/language_model/body_stream.h"
#include "ai/language_model/response.h"
#include "ai/provider/open_ai/language_model/chat_completions_api/stream_line.h"
#include "ai/provider/open_ai/language_model/chat_completions_api/stream_line_parser.h"
#include "http-client/http_client/http_body.h"

namespace ai::provider::open_ai::chat_completions_api {

// What one decoded line gives: its text item, or the service's error.
struct ChatCompletionsReader {
  static constexpr bool kDoneCloses = true;
  language_model::EventItems read(StreamLine&& line, xresponse::ReplyEnd& end);
};

// The incremental form, fed the body's chunks.
using ChatCompletionsDecoder = language_model::SseItemDecoder<StreamLine, ChatCompletionsReader, StreamLineParser>;

// `status`: the reply's success status.
language_model::LanguageModelResponseStream response_stream(http_client::HttpBody body, std::uint16_t status);

}  // namespace ai::provider::open_ai::chat_completions_api
