// The mapping of the provider-independent request onto the chat-completions records, common to
// xAI, DeepSeek, GitHub Copilot, LM Studio and Vercel; the model id text comes from the caller's
// model rule. Pure: reads the request and nothing else, cannot fail.
//
// Every message goes out in order, an empty one too; the system prompt, when asked for, opens the
// list as a system message (models read it as the frame of the conversation, and local chat
// templates expect it first). Temperature is scaled from 0..1 to 0..2, the penalties from -1..1 to
// -2..2 (computed as (c + 1) * 2 - 2), a negative token limit is sent as 0, reasoning effort One
// to Three is "low" to "high". Stream is on; tools, formats, stops, seeds, log probabilities and
// stream options stay absent, so no usage chunk is asked for.
#pragma once

#include "ai/language_model/request.h"
#include "ai/provider/open_ai/language_model/chat_completions_api/request.h"

namespace ai::provider::open_ai::chat_completions_api {

enum class SystemPrompt : bool { Omit, First };

std::vector<Message> request_messages(const language_model::LanguageModelRequest& request, SystemPrompt system);

GenericRequest generic_request(const language_model::LanguageModelRequest& request, SharedString model);

// Vercel's record: no system prompt and no reasoning effort.
Request vercel_request(const language_model::LanguageModelRequest& request, SharedString model);

}  // namespace ai::provider::open_ai::chat_completions_api
