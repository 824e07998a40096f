/*
 * Translates between the chat's content and Google's parts, one function for each direction. Going
 * out, content first passes through the shared element conversion; coming back, the parts are read
 * directly.
 */
#include "ai/provider/google_ai/language_model/content.h"

#include "ai/language_model/mapping.h"

namespace ai::provider::google_ai::language_model {

std::vector<Part> google_parts_from_message_content(const xcontent::Content& content) {
  std::vector<Part> parts;
  for (const auto& element : ai::language_model::convert_content(content)) {
    if (const auto* text = std::get_if<ai::language_model::TextElement>(&element)) {
      parts.push_back(TextPart{text->text, std::nullopt, std::nullopt});
    } else {
      // std::get throws unless the element is an image, so a further kind of element would need
      // its own branch before this one.
      const auto& image = std::get<ai::language_model::ImageElement>(element);
      parts.push_back(
          InlineDataPart{InlineData{SharedString::from_static(image.media_type), image.base64, std::nullopt},
                         SharedString::from_static(kSkipThoughtSignature)});
    }
  }
  return parts;
}

xcontent::Content message_content_from_google_content(const Content& content) {
  if (content.parts.size() == 1) {
    if (const auto* text = std::get_if<TextPart>(&content.parts[0]))
      return xcontent::Content{xcontent::Content::Text{text->text}};
  }
  // Reached with no parts, with several, or with one that isn't text: a lone function call
  // therefore yields an empty list, not an empty text.
  xcontent::Content::Parts parts;
  for (const auto& part : content.parts) {
    if (const auto* text = std::get_if<TextPart>(&part)) {
      parts.push_back(xcontent::Part{xcontent::Part::Text{text->text}});
    } else if (const auto* inline_data = std::get_if<InlineDataPart>(&part)) {
      parts.push_back(xcontent::Part{xcontent::Part::Base64File{inline_data->inline_data.data}});
    }
  }
  return xcontent::Content::parts(std::move(parts));
}

}  // namespace ai::provider::google_ai::language_model
