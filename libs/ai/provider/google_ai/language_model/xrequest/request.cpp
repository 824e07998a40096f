/*
 * Turns a provider-independent conversation into the Google AI request record, and that record
 * into text. build_google_ai_request fills the contents first, then places the system prompt,
 * which may have to edit them, and last sets the generation settings and tools. write_request_body
 * and debug_text hand the finished record to xjson, which works from the descriptions in
 * request.h.
 */
#include "ai/provider/google_ai/language_model/xrequest/request.h"

#include <algorithm>

#include "ai/language_model/mapping.h"

namespace ai::provider::google_ai::language_model::xrequest {
namespace {

using ai::language_model::LanguageModelRequest;
using ai::language_model::ReasoningEffort;

std::uint32_t thinking_budget(ReasoningEffort effort) {
  switch (effort) {
    case ReasoningEffort::One: return 5000;
    case ReasoningEffort::Two: return 10000;
    case ReasoningEffort::Three: return 20000;
  }
  // Reached only by a value that is none of the enumerators; it gets the lowest budget.
  return 5000;
}

// Gemma models take no system instruction: the prompt opens the first user turn instead.
void put_system_prompt(Request& out, const SharedString& prompt, const GoogleAIModel& model) {
  if (!model.is_gemma) {
    out.system_instruction = SystemInstruction{{TextPart{prompt, std::nullopt, std::nullopt}}};
    return;
  }
  Part opening = TextPart{SharedString(prompt.str() + "\n\n"), std::nullopt, std::nullopt};
  auto user = std::find_if(out.contents.begin(), out.contents.end(),
                           [](const Content& content) { return content.role == Role::User; });
  // A conversation without a user turn, such as one of model messages only, gets a new user turn
  // at the front that holds just the prompt.
  if (user == out.contents.end()) {
    out.contents.insert(out.contents.begin(), Content{{std::move(opening)}, Role::User});
  } else {
    user->parts.insert(user->parts.begin(), std::move(opening));
  }
}

}  // namespace

Request build_google_ai_request(const LanguageModelRequest& request, const GoogleAIModel& model) {
  Request out;
  out.model = SharedString::from_static(model.id);
  for (const auto& message : request.messages) {
    out.contents.push_back(Content{google_parts_from_message_content(ai::language_model::message_content(message)),
                                   ai::language_model::is_user(message) ? Role::User : Role::Model});
  }
  // Must come after the loop: for a Gemma model the prompt goes into a user turn already in the
  // contents, and run earlier it would find none and add a separate turn.
  if (request.system_prompt) put_system_prompt(out, *request.system_prompt, model);

  GenerationConfig config;
  config.response_modalities =
      model.has_image_output ? std::vector{Modality::Text, Modality::Image} : std::vector{Modality::Text};
  config.max_output_tokens =
      ai::language_model::map_optional(request.output_token_limit, ai::language_model::non_negative);
  config.temperature = request.temperature;
  config.top_p = request.top_p;
  config.top_k = ai::language_model::map_optional(request.top_k, ai::language_model::non_negative);
  config.frequency_penalty = request.frequency_penalty;
  config.presence_penalty = request.presence_penalty;
  // A model that does not think refuses a thinking budget.
  if (request.reasoning_effort && model.is_reasoning_supported)
    config.thinking_config = ThinkingConfig{thinking_budget(*request.reasoning_effort), std::nullopt, std::nullopt};
  out.generation_config = std::move(config);

  // Set even when web search is off, so the list is then present but empty, not absent.
  out.tools.emplace();
  if (request.web_search_on()) out.tools->push_back(Tool::google_search());
  return out;
}

std::string write_request_body(const Request& request) {
  xjson::Writer out(128);
  xjson::write(request, out);
  return out.take();
}

std::string debug_text(const Request& request) { return xjson::debug_text(request); }

}  // namespace ai::provider::google_ai::language_model::xrequest
