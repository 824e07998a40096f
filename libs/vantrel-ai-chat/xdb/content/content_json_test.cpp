/*
 * Pins down the stored JSON form of content from both directions. One test compares the exact text
 * written and reads it back; the others cover parts that cannot be stored, texts that must come
 * back unchanged, and the variations the reader accepts. Stored rows depend on this form, so a
 * changed expectation here means existing columns may read differently.
 */
#include "vantrel-ai-chat/xdb/content/content_json.h"

#include <gtest/gtest.h>

namespace vantrel_ai_chat::xdb {
namespace {

Content parts(Content::Parts list) { return Content::parts(std::move(list)); }
Part file(std::string_view path, std::optional<std::string_view> name, FileType type) {
  return Part::file(File{SharedString(path), name ? std::optional(SharedString(*name)) : std::nullopt, type});
}

TEST(ContentJson, WritesTheStoredForm) {
  struct Case {
    Content content;
    std::string json;
  };
  std::vector<Case> cases = {
      {Content::text("hello"), R"("hello")"},
      {Content::text("line\nnext \"q\" \\ \x01 é"), "\"line\\nnext \\\"q\\\" \\\\ \\u0001 é\""},
      {parts({}), "[]"},
      {parts({Part::text("see"), file("/f/a.png", std::nullopt, FileType::PNG)}),
       R"([{"type":"text","text":"see"},{"type":"file","path":"/f/a.png","name":null,"file_type":"PNG"}])"},
      {parts({file("/f/b.pdf", "b.pdf", FileType::PDF),
              Part::link(Link{SharedString("https://x.test"), SharedString("page")})}),
       R"([{"type":"file","path":"/f/b.pdf","name":"b.pdf","file_type":"PDF"},{"type":"link","url":"https://x.test","content":"page"}])"},
  };
  for (auto& c : cases) {
    auto json = write_content_json(c.content);
    ASSERT_TRUE(json) << json.error().chain();
    EXPECT_EQ(*json, c.json);
    // Reading back proves more than the text comparison: an empty list must return as a part list
    // and not as the text "[]".
    EXPECT_EQ(read_content_json(*json), c.content) << c.json;
  }
}

// The storable text part comes first, so the failure happens after output has already begun and
// must still yield an error rather than a partial array.
TEST(ContentJson, TransientPartsFailNamingTheKind) {
  auto bytes = std::make_shared<const std::vector<std::uint8_t>>(std::vector<std::uint8_t>{1, 2});
  struct Case {
    Part part;
    std::string kind;
  };
  std::vector<Case> cases = {{Part{Part::RemoteFile{SharedString("https://x.test/a")}}, "Part::RemoteFile"},
                             {Part{Part::Base64File{SharedString("AAAA")}}, "Part::Base64File"},
                             {Part{Part::BytesFile{bytes}}, "Part::BytesFile"}};
  for (auto& c : cases) {
    auto json = write_content_json(parts({Part::text("ok"), c.part}));
    ASSERT_FALSE(json);
    EXPECT_NE(json.error().message().find(c.kind), std::string::npos) << json.error().message();
  }
}

// Each entry is either not JSON, JSON of another shape, or an array with at least one unfit part.
// In the text and image pair the valid first part is not kept; the whole array comes back as text.
TEST(ContentJson, AnythingElseReadsAsTheRawText) {
  std::vector<std::string> raw = {
      "hello",
      "",
      "123",
      "true",
      "null",
      R"({"type":"text","text":"x"})",
      R"("a" trailing)",
      R"([{"type":"text","text":"a"},{"type":"image","url":"x"}])",
      R"([{"type":"file","path":"/a","file_type":"png"}])",
      R"([{"type":"file","path":"/a","file_type":"GIF"}])",
      R"([{"type":"file","path":"/a","name":5,"file_type":"PNG"}])",
      R"([{"type":"link","url":"x"}])",
      R"([{"type":"text"}])",
      // Only objects tagged by name are parts, and a file type is only its text.
      R"([["text","x"]])",
      R"([{"type":0,"text":"x"}])",
      R"([{"type":"file","path":"/a","file_type":{"PNG":null}}])",
  };
  for (auto& text : raw) EXPECT_EQ(read_content_json(text), Content::text(text)) << text;
}

TEST(ContentJson, LenientWhereTheFormAllows) {
  // The leading spaces bypass the reader's shortcut for quoted strings, so this goes through the
  // parser.
  EXPECT_EQ(read_content_json(R"(  "say \"hi\""  )"), Content::text("say \"hi\""));
  // The name key is missing here, which reads the same as a null name.
  EXPECT_EQ(read_content_json(R"([{"type":"file","path":"/a","file_type":"TXT"}])"),
            parts({file("/a", std::nullopt, FileType::TXT)}));
  // Unknown keys are ignored, and "type" need not be the first key.
  EXPECT_EQ(read_content_json(R"([{"extra":1,"type":"text","text":"x"}])"), parts({Part::text("x")}));
}

}  // namespace
}  // namespace vantrel_ai_chat::xdb
