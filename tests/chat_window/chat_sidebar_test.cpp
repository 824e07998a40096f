// A stored conversation under Xvfb: reopened from the sidebar, the title bar's light/dark button
// turning the window's pixels dark and light again, starred through its right-click menu, and a
// reply bookmarked and copied from the bookmark drawer onto the X clipboard.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "chat_window_fixture.h"
#include "vantrel-ai-chat/xdb/conversation/conversation.h"
#include "vantrel-ai-chat/xdb/message/message.h"
#include "vantrel-ai-chat/xdb/thread/thread.h"

namespace vantrel_ai_chat::test {
namespace {

constexpr const char* kReply = "A prime has exactly two divisors.";

// The mean of the red, green and blue values over the whole window.
double brightness(const dore_linux::RgbaImage& image) {
  if (image.pixels.empty()) return -1;
  double sum = 0;
  for (std::size_t i = 0; i < image.pixels.size(); i += 4)
    sum += image.pixels[i] + image.pixels[i + 1] + image.pixels[i + 2];
  return sum / (3.0 * static_cast<double>(image.pixels.size() / 4));
}

class StoredConversationTest : public ChatWindowTest {
 protected:
  // The conversation "Primes": one thread on Ollama's model, a question and its answer.
  StoredConversationTest() {
    write_store([&](sqlite::Connection& connection) {
      const auto stored = store_ollama_thread(connection, "Primes");
      conversation = stored.conversation;
      question = xdb::message::create_message(connection, stored.thread, xdb::Role::User,
                                              xdb::Content::text("What is a prime?"))
                     .value();
      answer = xdb::message::create_message(connection, stored.thread, xdb::Role::Assistant, xdb::Content::text(kReply))
                   .value();
    });
  }

  dore::ElementId preview() const {
    return dore::ElementId::named_integer(vara::SharedString::from_static("ConversationPreviewButton"),
                                          static_cast<std::uint64_t>(conversation));
  }
  dore::ElementId row(std::int64_t message) const {
    return dore::ElementId::integer(static_cast<std::uint64_t>(message));
  }

  std::int64_t conversation = 0, question = 0, answer = 0;
};

TEST_F(StoredConversationTest, ReopenedFromTheSidebarItIsShownDarkStarredBookmarkedAndCopied) {
  start();
  ASSERT_TRUE(wait_for_element(preview())) << "the sidebar lists the stored conversation";
  EXPECT_FALSE(element(row(answer))) << "the welcome page shows no messages";
  ASSERT_TRUE(click(preview()));
  ASSERT_TRUE(wait_for([&] { return element(row(question)) && element(row(answer)); }))
      << "the conversation's messages are drawn";
  EXPECT_LT(element(row(question))->origin.y, element(row(answer))->origin.y);

  // Light and dark: the window's background, read back from the X server.
  const double light = brightness(pixels());
  EXPECT_GT(light, 180) << "a light system shows the light theme";
  ASSERT_TRUE(click("ThemeMode"));
  double dark = light;
  EXPECT_TRUE(wait_for([&] {
    dark = brightness(pixels());
    return dark < 90;
  })) << light
      << " then " << dark;
  ASSERT_TRUE(click("ThemeMode"));
  double again = dark;
  EXPECT_TRUE(wait_for([&] {
    again = brightness(pixels());
    return again > 180;
  })) << dark
      << " then " << again;

  // Star, from the preview's right-click menu.
  EXPECT_FALSE(element("StarredMarker"));
  ASSERT_TRUE(click(preview(), 3));
  ASSERT_TRUE(wait_for_element("Star")) << "the menu opened";
  ASSERT_TRUE(click("Star"));
  ASSERT_TRUE(wait_for_element("StarredMarker")) << "the preview shows the star";
  EXPECT_TRUE(wait_for_value("SELECT is_pinned FROM conversations", "1"));
  EXPECT_FALSE(element("Star")) << "the menu closed";

  // The answer bookmarked from its action row, then copied from the bookmark drawer.
  ASSERT_TRUE(wait_for_element("BookmarkMessage"));
  ASSERT_TRUE(click("BookmarkMessage"));
  ASSERT_TRUE(wait_for_value("SELECT is_pinned FROM messages WHERE id = " + std::to_string(answer), "1"))
      << "the bookmark is stored";
  EXPECT_NE(scalar("SELECT is_pinned FROM messages WHERE id = " + std::to_string(question)), "1");
  ASSERT_TRUE(click("Bookmarks"));
  const dore::ElementId copy = dore::ElementId::named_integer(vara::SharedString::from_static("CopyBookmarkedMessage"),
                                                              static_cast<std::uint64_t>(answer));
  ASSERT_TRUE(wait_for_element(copy)) << "the drawer lists the bookmark";
  // The drawer slides in: the button is clicked where it comes to rest.
  std::optional<dore::Bounds<dore::DeviceUnits>> resting;
  ASSERT_TRUE(wait_for([&] {
    std::optional<dore::Bounds<dore::DeviceUnits>> now = element(copy);
    bool still = now && resting && *now == *resting;
    resting = now;
    if (!still) wait_for([] { return false; }, 100ms);
    return still;
  })) << "the drawer comes to rest";
  // Another program reads it: this one answers xclip while the loop runs. A click that a busy
  // machine delivers before the drawer takes input is given again, as a user would.
  std::string copied;
  for (int attempt = 0; attempt < 30 && copied != kReply; ++attempt) {
    if (attempt % 10 == 0) {
      ASSERT_TRUE(click(copy));
    }
    wait_for([] { return false; }, 100ms);
    copied = x_client({"xclip", "-selection", "clipboard", "-o"}).out;
  }
  EXPECT_EQ(copied, kReply);
}

}  // namespace
}  // namespace vantrel_ai_chat::test
