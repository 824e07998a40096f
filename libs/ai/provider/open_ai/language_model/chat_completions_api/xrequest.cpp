/*
 * Builds the chat-completions records from the provider-independent request. Both entry points set
 * the model, take the message list from request_messages() and let fill_sampling() set the values
 * the two records share; the generic one also asks for the system prompt and maps the reasoning
 * effort. Members not set here keep the records' defaults, and no state is kept between calls.
 */
#include "ai/provider/open_ai/language_model/chat_completions_api/xrequest.h"

#include "ai/language_model/mapping.h"

namespace ai::provider::open_ai::chat_completions_api {
namespace {

using language_model::LanguageModelRequest;

ChatMessageContent message_content(const xcontent::Content& content) {
  // Plain text stays a single string, an empty one too; other content becomes an array of inputs.
  if (const auto* text = content.as_text()) return ChatMessageContent(text->text);
  std::vector<Input> inputs;
  for (auto& element : language_model::convert_content(content)) {
    if (auto* text = std::get_if<language_model::TextElement>(&element)) {
      inputs.emplace_back(TextInput{std::move(text->text)});
    } else {
      // What is not text is taken to be an image: std::get would throw on a third kind of element,
      // so a new kind needs its own branch.
      const auto& image = std::get<language_model::ImageElement>(element);
      inputs.emplace_back(ImageInput{ImageUrl{SharedString(language_model::image_data_url(image)), std::nullopt}});
    }
  }
  // The array may be empty, when no part converts; the message is still sent, with [] as its
  // content.
  return ChatMessageContent(std::move(inputs));
}

std::optional<ChatReasoningEffort> reasoning_effort(std::optional<language_model::ReasoningEffort> effort) {
  if (!effort) return std::nullopt;
  switch (*effort) {
    case language_model::ReasoningEffort::One: return ChatReasoningEffort::Low;
    case language_model::ReasoningEffort::Two: return ChatReasoningEffort::Medium;
    case language_model::ReasoningEffort::Three: return ChatReasoningEffort::High;
  }
  // Reached only for a value outside the three enumerators; the effort is then left unset.
  return std::nullopt;
}

// The sampling values both records share.
template <typename Record>
void fill_sampling(Record& record, const LanguageModelRequest& request) {
  record.stream = true;
  record.max_completion_tokens = language_model::map_optional(request.output_token_limit, language_model::non_negative);
  record.temperature = language_model::map_optional(request.temperature, language_model::scale_double);
  record.presence_penalty = language_model::map_optional(request.presence_penalty, language_model::scale_double_signed);
  record.frequency_penalty =
      language_model::map_optional(request.frequency_penalty, language_model::scale_double_signed);
  // Passed on without scaling, unlike the values above: 0.95 stays 0.95.
  record.top_p = request.top_p;
}

}  // namespace

std::vector<Message> request_messages(const LanguageModelRequest& request, SystemPrompt system) {
  std::vector<Message> messages;
  // One place more than the messages, for the system prompt.
  messages.reserve(request.messages.size() + 1);
  if (system == SystemPrompt::First && request.system_prompt)
    messages.emplace_back(SystemMessage{ChatMessageContent(*request.system_prompt)});
  for (const auto& message : request.messages) {
    ChatMessageContent content = message_content(language_model::message_content(message));
    if (language_model::is_user(message)) {
      messages.emplace_back(UserMessage{std::move(content)});
    } else {
      messages.emplace_back(AssistantMessage{std::move(content), std::nullopt});
    }
  }
  return messages;
}

GenericRequest generic_request(const LanguageModelRequest& request, SharedString model) {
  GenericRequest record;
  record.model = std::move(model);
  record.messages = request_messages(request, SystemPrompt::First);
  record.reasoning_effort = reasoning_effort(request.reasoning_effort);
  fill_sampling(record, request);
  return record;
}

Request vercel_request(const LanguageModelRequest& request, SharedString model) {
  Request record;
  record.model = std::move(model);
  // With Omit the list holds the request's messages alone, so entry i is message i.
  record.messages = request_messages(request, SystemPrompt::Omit);
  fill_sampling(record, request);
  return record;
}

}  // namespace ai::provider::open_ai::chat_completions_api
