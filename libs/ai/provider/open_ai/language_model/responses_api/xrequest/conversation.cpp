/*
 * Turns one conversation message into an element of the request's input list. The role picks one
 * of two builders, and both walk the elements that convert_content yields, keeping their order.
 * Neither builder sets the message's status or phase.
 */
#include "ai/provider/open_ai/language_model/responses_api/xrequest/conversation.h"

#include "ai/language_model/mapping.h"

namespace ai::provider::open_ai::responses_api::xrequest {
namespace {

InputMessage user_message(const xcontent::Content& content) {
  InputMessage message;
  message.role = InputRole::User;
  for (const auto& element : language_model::convert_content(content)) {
    if (const auto* text = std::get_if<language_model::TextElement>(&element)) {
      message.content.push_back(InputText{text->text});
    } else {
      InputImage part;
      // The std::get relies on every element that is not text being an image; a third alternative
      // would throw std::bad_variant_access here.
      part.image_url = SharedString(language_model::image_data_url(std::get<language_model::ImageElement>(element)));
      message.content.push_back(std::move(part));
    }
  }
  return message;
}

InputMessage assistant_message(const xcontent::Content& content) {
  InputMessage message;
  message.role = InputRole::Assistant;
  for (const auto& element : language_model::convert_content(content))
    if (const auto* text = std::get_if<language_model::TextElement>(&element))
      message.content.push_back(OutputText{text->text, {}, std::nullopt});
  // A message holding only images ends up with empty content.
  return message;
}

}  // namespace

InputListItem input_list_item(const language_model::LanguageModelMessage& message) {
  const xcontent::Content& content = language_model::message_content(message);
  return language_model::is_user(message) ? user_message(content) : assistant_message(content);
}

}  // namespace ai::provider::open_ai::responses_api::xrequest
