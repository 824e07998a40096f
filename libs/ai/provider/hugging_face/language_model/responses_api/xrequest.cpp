/*
 * Fills a provider request from the provider-independent one in a single pass, borrowing the
 * OpenAI mapping for messages and shared helpers for optional numbers.
 */
#include "ai/provider/hugging_face/language_model/responses_api/xrequest.h"

#include "ai/language_model/mapping.h"
#include "ai/provider/open_ai/language_model/responses_api/xrequest/conversation.h"

namespace ai::provider::hugging_face::responses_api {

Request hugging_face_request(const language_model::LanguageModelRequest& request) {
  Request out;
  out.model = request.model_id;
  // The whole conversation: the router keeps no history of its own to chain to.
  std::vector<open_ai_request::InputListItem> input;
  input.reserve(request.messages.size());
  // One item per message in the given order; no messages give an empty list.
  for (const auto& message : request.messages) input.push_back(open_ai_request::input_list_item(message));
  // Replaces the default empty list; `input` is not read after the move.
  out.input = std::move(input);
  out.stream = true;
  out.temperature = language_model::map_optional(request.temperature, language_model::scale_double);
  out.top_p = request.top_p;
  out.max_output_tokens = language_model::map_optional(request.output_token_limit, language_model::non_negative);
  out.instructions = request.system_prompt;
  return out;
}

}  // namespace ai::provider::hugging_face::responses_api
