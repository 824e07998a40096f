// The reader of a streamed chat-completions reply (xAI, DeepSeek, GitHub Copilot, LM Studio,
// Vercel): each data line is decoded as a chunk or an error object, and each chunk whose last
// choice carries content text becomes one text item holding exactly that text (a delta, possibly
// empty). Roles, finish reasons, tool-call fragments, citations, log probabilities and usage are
// read and dropped; nothing accumulates across chunks and no item carries a message id.
//
// An error object in the stream becomes an error item with the service's message; a line that
// does not decode becomes "Unexpected error: Invalid response format"; a failed body read becomes
// "Unexpected error: ..." with its deepest cause. None of them ends the stream: only the end of
// the body does.
#pragma once

#include <string_view>

#include "ai/language_model/body_stream.h"
#include "ai/language_model/response.h"
#include "ai/provider/open_ai/language_model/chat_completions_api/response.h"
#include "http-client/http_client/http_body.h"

namespace ai::provider::open_ai::chat_completions_api {

// The item of one decoded line, or none when the line carries no content text.
std::optional<language_model::LanguageModelResponseStream::Item> chunk_item(ResponseStream line);

// The incremental form, fed the body's chunks.
using ChatCompletionsDecoder = language_model::SseItemDecoder<ResponseStream, &chunk_item>;

language_model::LanguageModelResponseStream response_stream(http_client::HttpBody body);

}  // namespace ai::provider::open_ai::chat_completions_api
