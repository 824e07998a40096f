/*
 * Pins down the conversions of the mapping functions with small literal inputs and no server. The
 * value tests fix the clamping limits and the order of the arithmetic, the content tests fix which
 * parts survive and how a media type is found, and the history test checks the message list with
 * and without a system prompt. Elements and messages are compared as whole vectors, so a wrong
 * order fails as well as a wrong value.
 */
#include "ai/language_model/mapping.h"

#include <gtest/gtest.h>

namespace ai::language_model {
namespace {

// Base64 of the first bytes of real files of each kind.
constexpr std::string_view kPngData = "iVBORw0KGgoAAAANSUhEUgAAAAEAAAAB";
constexpr std::string_view kJpegData = "/9j/4AAQSkZJRgABAQEASABIAAD/";
// Recognising WebP takes twelve decoded bytes, so the first sixteen characters count here (16 × 6
// bits = 96 bits); the other signatures need eight bytes or fewer.
constexpr std::string_view kWebpData = "UklGRiQAAABXRUJQVlA4IBgAAAAw";
constexpr std::string_view kGifData = "R0lGODlhAQABAIAAAP///wAAACH5";

xcontent::Part base64_part(std::string_view data) {
  return xcontent::Part{xcontent::Part::Base64File{SharedString(data)}};
}

TEST(ValueConversions, RescaleAndClampAsEachProviderRangeNeeds) {
  EXPECT_DOUBLE_EQ(scale_double(0.7), 1.4);
  EXPECT_DOUBLE_EQ(scale_double(1.3), 2.0);
  EXPECT_DOUBLE_EQ(scale_double(-0.2), 0.0);
  // (-0.25 + 1) × 2 − 2 = -0.5. For -3.0 the clamp to -1 comes first, giving 0 × 2 − 2 = -2.
  EXPECT_DOUBLE_EQ(scale_double_signed(-0.25), -0.5);
  EXPECT_DOUBLE_EQ(scale_double_signed(-3.0), -2.0);
  // Computed in the stated order, so 0.1 lands a little above 0.2.
  EXPECT_EQ(scale_double_signed(0.1), (0.1 + 1.0) * 2.0 - 2.0);
  // Both checks compare exactly, without a tolerance. Shortening the formula to 2 × c would give
  // 0.2 for this input and fail here, although the two forms are equal on paper.
  EXPECT_NE(scale_double_signed(0.1), 0.2);
  EXPECT_DOUBLE_EQ(clamp_unit(1.3), 1.0);
  EXPECT_DOUBLE_EQ(clamp_unit(0.7), 0.7);
  EXPECT_DOUBLE_EQ(clamp_unit(-1.0), 0.0);
  EXPECT_EQ(non_negative(-5), 0u);
  EXPECT_EQ(non_negative(4000), 4000u);
}

TEST(ContentConversion, KeepsTextAndImagesInOrderAndDropsOtherParts) {
  auto content = xcontent::Content::parts({
      xcontent::Part::text("look"),
      xcontent::Part::link(xcontent::Link{SharedString("https://a.test"), SharedString("page")}),
      base64_part(kJpegData),
      xcontent::Part::file(xcontent::File{SharedString("/tmp/x.pdf"), std::nullopt, xcontent::FileType::PDF}),
      xcontent::Part{xcontent::Part::RemoteFile{SharedString("https://a.test/i.png")}},
      xcontent::Part::text("done"),
  });
  // Six parts give three elements: the link, the local file and the remote file leave no
  // placeholder, although the remote URL names an image.
  std::vector<ContentElement> expected = {TextElement{SharedString("look")},
                                          ImageElement{"image/jpeg", SharedString(kJpegData)},
                                          TextElement{SharedString("done")}};
  EXPECT_EQ(convert_content(content), expected);
  EXPECT_EQ(convert_content(xcontent::Content::text("plain")),
            std::vector<ContentElement>{TextElement{SharedString("plain")}});
}

TEST(ContentConversion, ImagesCarryTheMediaTypeOfTheirData) {
  struct Case {
    std::string_view data;
    std::string_view media_type;
  };
  for (const auto& [data, media_type] :
       {Case{kPngData, "image/png"}, Case{kJpegData, "image/jpeg"}, Case{kWebpData, "image/webp"},
        Case{kGifData, "image/gif"}, Case{"JVBERi0xLjcK", "application/pdf"},
        Case{"aGVsbG8=", "application/octet-stream"}, Case{"", "application/octet-stream"}}) {
    EXPECT_EQ(media_type_of_base64(data), media_type) << data;
  }
  // The media type is taken from the element as given; image_data_url does not look at the data
  // again.
  EXPECT_EQ(image_data_url(ImageElement{"image/jpeg", SharedString("QUJD")}), "data:image/jpeg;base64,QUJD");
}

TEST(ContentConversion, TextOfPartsIsJoinedWithTwoLineFeeds) {
  EXPECT_EQ(content_text(xcontent::Content::text("a\nb")), "a\nb");
  // The image between the texts adds no separator of its own, so a single pair of line feeds joins
  // them.
  EXPECT_EQ(content_text(xcontent::Content::parts(
                {xcontent::Part::text("one"), base64_part(kPngData), xcontent::Part::text("two")})),
            "one\n\ntwo");
  EXPECT_EQ(content_text(xcontent::Content::parts(
                {xcontent::Part::link(xcontent::Link{SharedString("https://a.test"), SharedString("page")})})),
            "");
}

TEST(ConversationHistory, SendsEveryMessageWithTheSystemPromptFirst) {
  LanguageModelRequest request;
  request.system_prompt = SharedString("be brief");
  request.messages = {
      UserMessage{xcontent::Content::text("hi")},
      AssistantMessage{xcontent::Content::text("hello"), SharedString("resp_1")},
      UserMessage{xcontent::Content::parts({xcontent::Part::text("and this?"), base64_part(kPngData)})}};
  // HistoryMessage has no field for the assistant message's id, so "resp_1" does not appear in the
  // expected list.
  std::vector<HistoryMessage> expected = {
      {Role::System, {TextElement{SharedString("be brief")}}},
      {Role::User, {TextElement{SharedString("hi")}}},
      {Role::Assistant, {TextElement{SharedString("hello")}}},
      {Role::User, {TextElement{SharedString("and this?")}, ImageElement{"image/png", SharedString(kPngData)}}},
  };
  EXPECT_EQ(conversation_history(request, SystemPromptPlacement::First), expected);
  // Without its first entry the same list serves for Omit and, once the prompt is reset, for First
  // as well: the placement must leave the other messages untouched.
  expected.erase(expected.begin());
  EXPECT_EQ(conversation_history(request, SystemPromptPlacement::Omit), expected);

  request.system_prompt.reset();
  EXPECT_EQ(conversation_history(request, SystemPromptPlacement::First), expected);
  EXPECT_TRUE(conversation_history(LanguageModelRequest{}, SystemPromptPlacement::First).empty());
}

}  // namespace
}  // namespace ai::language_model
