/*
 * Maps a provider-independent request onto the record sent to the chat endpoint. Each message is
 * converted, tested for substance and only then wrapped by role, so a message left empty by the
 * conversion is caught too. No state outlives a call, and the input is only read.
 */
#include "ai/provider/open_router/language_model/xrequest.h"

#include "ai/language_model/mapping.h"

namespace ai::provider::open_router {
namespace {

// Plain text stays one string and returns early; other content becomes a part list, which is empty
// when the conversion yields nothing.
Content message_content(const xcontent::Content& content) {
  if (const auto* text = content.as_text()) return Content(text->text);
  std::vector<Part> parts;
  for (auto& element : language_model::convert_content(content)) {
    if (auto* text = std::get_if<language_model::TextElement>(&element)) {
      parts.emplace_back(TextPart{std::move(text->text)});
    } else {
      const auto& image = std::get<language_model::ImageElement>(element);
      parts.emplace_back(ImagePart{SharedString(language_model::image_data_url(image))});
    }
  }
  return Content(std::move(parts));
}

bool carries_something(const Content& content) {
  if (const auto* text = std::get_if<SharedString>(&content)) return !text->empty();
  // One filled part saves the whole message, its empty parts included.
  for (const auto& part : std::get<std::vector<Part>>(content)) {
    const SharedString& value =
        std::holds_alternative<TextPart>(part) ? std::get<TextPart>(part).text : std::get<ImagePart>(part).image_url;
    if (!value.empty()) return true;
  }
  return false;
}

}  // namespace

Request open_router_request(const language_model::LanguageModelRequest& request) {
  Request record;
  record.model = request.model_id;
  for (const auto& message : request.messages) {
    Content content = message_content(language_model::message_content(message));
    if (!carries_something(content)) continue;
    if (language_model::is_user(message)) {
      record.messages.emplace_back(UserMessage{std::move(content)});
    } else {
      record.messages.emplace_back(AssistantMessage{std::move(content), std::nullopt});
    }
  }
  record.stream = true;
  // Cast unguarded, -5 would wrap to 18446744073709551611; 0 passes the test and is sent.
  if (request.output_token_limit && *request.output_token_limit >= 0)
    record.max_tokens = static_cast<std::uint64_t>(*request.output_token_limit);
  record.temperature = static_cast<float>(request.temperature.value_or(0.0));
  record.usage.include = false;
  return record;
}

}  // namespace ai::provider::open_router
