/*
 * Compares the built Markdown with exact expected strings, for parts of both sides, for a file
 * name that tries to break out of its attribute, and for pages whose title is present, too long,
 * unclosed or misplaced. Two helpers build a file part and a link line from plain strings, so a
 * case is little more than its input and its output. The trailing line breaks are part of the
 * expected text.
 */
#include "vantrel-ai-chat/vid_irid/content/content_md.h"

#include <gtest/gtest.h>

namespace vantrel_ai_chat::vid_irid {
namespace {

using xcontent::Content;
using xcontent::FileType;
using xcontent::Part;

// A missing name stays nullopt and does not become an empty string, so the nameless case can be
// tested.
Part file(std::string_view path, std::optional<std::string_view> name, FileType type) {
  return Part::file(
      xcontent::File{vara::SharedString(path), name ? std::optional(vara::SharedString(*name)) : std::nullopt, type});
}

std::string page(std::string_view url, std::string_view html) {
  return link_content_md(xcontent::Link{vara::SharedString(url), vara::SharedString(html)});
}

TEST(ContentMd, TextStandsAloneAndFilesBecomeElementsOfTheirSide) {
  EXPECT_EQ(content_md(false, Content::text("Hello")).str(), "Hello");
  EXPECT_EQ(
      content_md(false, Content::parts({Part::text("Hi"), file("/data/files/a.png", "cat.png", FileType::PNG)})).str(),
      "Hi\n\n<img title=\"cat.png\" src=\"file:///data/files/a.png\" class=\"user-content\" />\n\n");
  // The nameless video gets an empty title attribute, and both elements carry the assistant's
  // class.
  EXPECT_EQ(content_md(true, Content::parts({file("/f/b.pdf", "paper.pdf", FileType::PDF),
                                             file("/f/c.mp4", std::nullopt, FileType::MP4)}))
                .str(),
            "<embed name=\"paper.pdf\" src=\"file:///f/b.pdf\" class=\"assistant-content\" />\n"
            "<video title=\"\" src=\"file:///f/c.mp4\" class=\"assistant-content\" />\n");
  // Audio, text and unknown files are not shown.
  EXPECT_EQ(
      content_md(false, Content::parts({file("/f/a.wav", "a", FileType::WAV), file("/f/t.txt", "t", FileType::TXT),
                                        file("/f/u", "u", FileType::UNKNOWN), Part::text("x")}))
          .str(),
      "x\n\n");
}

TEST(ContentMd, AFileNameCannotAddAttributesOrElements) {
  auto document =
      content_md(false, Content::parts({file("/f/a b\".png", "x\" onerror=\"alert(1)<script>", FileType::PNG)})).str();
  // The escaped name still holds the word onerror and the equals sign, but followed by &quot;, so
  // only a raw quote would be found here.
  EXPECT_EQ(document.find("onerror=\""), std::string::npos) << document;
  EXPECT_EQ(document.find("<script>"), std::string::npos) << document;
  EXPECT_NE(document.find("title=\"x&quot; onerror=&quot;alert(1)&lt;script&gt;\""), std::string::npos) << document;
}

TEST(ContentMd, APageIsLabelledByItsHeadTitleOrItsAddress) {
  struct Case {
    std::string html, line;
  };
  // Ten characters over the limit of 50, so the expected label is 50 of them and three dots.
  const std::string long_title(60, 'T');
  const std::string long_page = "<html><head><title>" + long_title + "</title></head></html>";
  // Three rows fall back to the address for different reasons: the head is never closed, its
  // closing tag comes before the opening one, or the title stands outside a head. The upper-case
  // row with an attribute needs the pattern to ignore case, and the bracketed one shows the
  // escapes in the finished line.
  for (const auto& [html, line] : std::vector<Case>{
           {"<html><head><title>Fish &amp; Chips</title></head><body>x</body></html>",
            "[Fish & Chips](https://e.test/p)\n"},
           {"<head><TITLE lang=\"en\">Upper</TITLE></head>", "[Upper](https://e.test/p)\n"},
           {long_page, "[" + std::string(50, 'T') + "...](https://e.test/p)\n"},
           {"<html><head><title>Unclosed head</title>", "[https://e.test/p](https://e.test/p)\n"},
           {"</head><head><title>Backwards</title>", "[https://e.test/p](https://e.test/p)\n"},
           {"<body><title>Not in the head</title></body>", "[https://e.test/p](https://e.test/p)\n"},
           {"<head><title>[bracketed]</title></head>", "[\\[bracketed\\]](https://e.test/p)\n"},
       }) {
    EXPECT_EQ(page("https://e.test/p", html), line) << html;
  }
}

}  // namespace
}  // namespace vantrel_ai_chat::vid_irid
