/*
 * Checks the tooltip's text for known counts, for Markdown made from message content, and for an
 * encoder that failed to build. A log sink that counts lines shows that the failure stays silent.
 */
#include "vantrel-ai-chat/ai_chat_window/xcomponents/message_list_section/actions_section/token_count_tooltip/token_count_tooltip.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <atomic>
#include <vector>

#include "bpe-tokenizer/o200k_base/o200k_base.h"
#include "vantrel-ai-chat/vid_irid/content/content_md.h"
#include "xlog/log/log.h"

namespace vantrel_ai_chat::ai_chat_window {
namespace {

using xcontent::Content;
using xcontent::Part;

std::string repeated(std::string_view text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

TEST(TokenCountText, ReadsTheCountFollowedByTokens) {
  struct Case {
    std::string markdown;
    std::string text;
  };
  // A special token counts as one, so 42 copies give 42, while 1000 letters x give 125, eight
  // letters to a token on average.
  for (const auto& c : std::vector<Case>{
           {"", "0 tokens"},
           {"<|endoftext|>", "1 tokens"},
           {"hello world", "2 tokens"},
           {repeated("<|endofprompt|>", 42), "42 tokens"},
           {std::string(1000, 'x'), "125 tokens"},
       }) {
    EXPECT_EQ(token_count_text(c.markdown), c.text) << c.markdown;
  }
}

TEST(TokenCountText, CountsTheMessagesMarkdownTheSameForEitherSide) {
  const std::string markdown = "Explain the **borrow checker** in `Rust`.\n\n- one\n- two";
  Content text = Content::text(markdown);
  std::string user_text = token_count_text(vid_irid::content_md(false, text).str());
  EXPECT_EQ(user_text, token_count_text(vid_irid::content_md(true, text).str()));
  EXPECT_EQ(user_text, token_count_text(markdown));
  // Without this the equalities above would also hold if each text counted as empty.
  EXPECT_NE(user_text, "0 tokens");

  // With an attachment the Markdown holds its HTML tag, which is counted too; an attached sound
  // is not shown, so alone it leaves nothing to count.
  auto file = [](std::string_view path, xcontent::FileType type) {
    return Part::file(xcontent::File{vara::SharedString(path), vara::SharedString("name"), type});
  };
  std::string with_image =
      vid_irid::content_md(false, Content::parts({Part::text("See"), file("/f/a.png", xcontent::FileType::PNG)})).str();
  // The expected number is taken from the encoder itself, so the test does not depend on how the
  // tag is split.
  std::size_t count = bpe_tokenizer::o200k_base()->count(with_image);
  // More than 10 proves that the tag is counted: "See" alone has three bytes and so at most three
  // tokens.
  EXPECT_GT(count, 10u);
  EXPECT_EQ(token_count_text(with_image), fmt::format("{} tokens", count));
  EXPECT_EQ(
      token_count_text(vid_irid::content_md(true, Content::parts({file("/f/a.wav", xcontent::FileType::WAV)})).str()),
      "0 tokens");
}

struct CountingSink : xlog::Sink {
  void write_line(std::string_view) override { ++lines; }
  std::atomic<int> lines = 0;
};

TEST(TokenCountText, AnEncoderThatCannotBeBuiltReadsUnknownAndLogsNothing) {
  auto sink = std::make_shared<CountingSink>();
  // Installed before the encoder is built, so a line logged by the failing build would be counted
  // too.
  xlog::install_for_test(sink);
  const std::uint8_t damaged[] = {'B', 'P', 'E', 'R', 'A', 'N', 'K', '1', 0, 0};
  auto encoder = bpe_tokenizer::Encoder::build(damaged);
  ASSERT_FALSE(encoder);
  EXPECT_EQ(token_count_text(encoder, "hello world"), "Unknown tokens");
  // An empty text does not become "0 tokens" when there is no encoder to count it.
  EXPECT_EQ(token_count_text(encoder, ""), "Unknown tokens");
  EXPECT_EQ(sink->lines, 0);
  xlog::uninstall_for_test();
}

}  // namespace
}  // namespace vantrel_ai_chat::ai_chat_window
