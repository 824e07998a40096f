#include "ai/language_model/mapping.h"

#include <gtest/gtest.h>

namespace ai::language_model {
namespace {

// Base64 of the first bytes of real files of each kind.
constexpr std::string_view kPngData = "iVBORw0KGgoAAAANSUhEUgAAAAEAAAAB";
constexpr std::string_view kJpegData = "/9j/4AAQSkZJRgABAQEASABIAAD/";
constexpr std::string_view kWebpData = "UklGRiQAAABXRUJQVlA4IBgAAAAw";
constexpr std::string_view kGifData = "R0lGODlhAQABAIAAAP///wAAACH5";

xdb::Part base64_part(std::string_view data) { return xdb::Part{xdb::Part::Base64File{SharedString(data)}}; }

TEST(ValueConversions, RescaleAndClampAsEachProviderRangeNeeds) {
  EXPECT_DOUBLE_EQ(scale_double(0.7), 1.4);
  EXPECT_DOUBLE_EQ(scale_double(1.3), 2.0);
  EXPECT_DOUBLE_EQ(scale_double(-0.2), 0.0);
  EXPECT_DOUBLE_EQ(scale_double_signed(-0.25), -0.5);
  EXPECT_DOUBLE_EQ(scale_double_signed(-3.0), -2.0);
  // Computed in the stated order, so 0.1 lands a little above 0.2.
  EXPECT_EQ(scale_double_signed(0.1), (0.1 + 1.0) * 2.0 - 2.0);
  EXPECT_NE(scale_double_signed(0.1), 0.2);
  EXPECT_DOUBLE_EQ(clamp_unit(1.3), 1.0);
  EXPECT_DOUBLE_EQ(clamp_unit(0.7), 0.7);
  EXPECT_DOUBLE_EQ(clamp_unit(-1.0), 0.0);
  EXPECT_EQ(non_negative(-5), 0u);
  EXPECT_EQ(non_negative(4000), 4000u);
}

TEST(ContentConversion, KeepsTextAndImagesInOrderAndDropsOtherParts) {
  auto content = xdb::Content::parts({
      xdb::Part::text("look"),
      xdb::Part::link(xdb::Link{SharedString("https://a.test"), SharedString("page")}),
      base64_part(kJpegData),
      xdb::Part::file(xdb::File{SharedString("/tmp/x.pdf"), std::nullopt, xdb::FileType::PDF}),
      xdb::Part{xdb::Part::RemoteFile{SharedString("https://a.test/i.png")}},
      xdb::Part::text("done"),
  });
  std::vector<ContentElement> expected = {TextElement{SharedString("look")},
                                          ImageElement{"image/jpeg", SharedString(kJpegData)},
                                          TextElement{SharedString("done")}};
  EXPECT_EQ(convert_content(content), expected);
  EXPECT_EQ(convert_content(xdb::Content::text("plain")),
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
  EXPECT_EQ(image_data_url(ImageElement{"image/jpeg", SharedString("QUJD")}), "data:image/jpeg;base64,QUJD");
}

TEST(ContentConversion, TextOfPartsIsJoinedWithTwoLineFeeds) {
  EXPECT_EQ(content_text(xdb::Content::text("a\nb")), "a\nb");
  EXPECT_EQ(content_text(xdb::Content::parts({xdb::Part::text("one"), base64_part(kPngData), xdb::Part::text("two")})),
            "one\n\ntwo");
  EXPECT_EQ(content_text(xdb::Content::parts(
                {xdb::Part::link(xdb::Link{SharedString("https://a.test"), SharedString("page")})})),
            "");
}

TEST(ConversationHistory, SendsEveryMessageWithTheSystemPromptFirst) {
  LanguageModelRequest request;
  request.system_prompt = SharedString("be brief");
  request.messages = {UserMessage{xdb::Content::text("hi")},
                      AssistantMessage{xdb::Content::text("hello"), SharedString("resp_1")},
                      UserMessage{xdb::Content::parts({xdb::Part::text("and this?"), base64_part(kPngData)})}};
  std::vector<HistoryMessage> expected = {
      {Role::System, {TextElement{SharedString("be brief")}}},
      {Role::User, {TextElement{SharedString("hi")}}},
      {Role::Assistant, {TextElement{SharedString("hello")}}},
      {Role::User, {TextElement{SharedString("and this?")}, ImageElement{"image/png", SharedString(kPngData)}}},
  };
  EXPECT_EQ(conversation_history(request, SystemPromptPlacement::First), expected);
  expected.erase(expected.begin());
  EXPECT_EQ(conversation_history(request, SystemPromptPlacement::Omit), expected);

  request.system_prompt.reset();
  EXPECT_EQ(conversation_history(request, SystemPromptPlacement::First), expected);
  EXPECT_TRUE(conversation_history(LanguageModelRequest{}, SystemPromptPlacement::First).empty());
}

}  // namespace
}  // namespace ai::language_model
