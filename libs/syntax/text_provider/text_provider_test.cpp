/*
 * Checks that cutting a text into chunks changes neither what is read nor how it is highlighted.
 * Reads are tried on hand-made chunks first, then whole highlighting runs are compared between cut
 * and uncut text, for explicit chunks and for a rope.
 */
#include "syntax/text_provider/text_provider.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "syntax/test_support/compiled_manager.h"

namespace syntax {
namespace {

using enum SyntaxName;
using test::compiled_manager;
using test::describe;

TEST(TextProvider, ReadsPiecesAcrossChunks) {
  // The empty chunk is dropped, leaving starts 0, 2 and 5 and a length of 2 + 3 + 4 = 9.
  std::vector<std::string_view> chunks = {"ab", "", "cd ", " \tef"};
  TextProvider text(chunks);
  std::string scratch;
  EXPECT_EQ(text.len(), 9u);
  EXPECT_EQ(text.text(0, 2, scratch), "ab");
  // Joins pieces of all three chunks: "b", "cd " and a blank with a tab.
  EXPECT_EQ(text.text(1, 7, scratch), "bcd  \t");
  EXPECT_EQ(text.text(5, 100, scratch), " \tef");
  // A start past the end gives an empty text, not an error.
  EXPECT_EQ(text.text(6, 3, scratch), "");
  EXPECT_EQ(text.rest_of_chunk(3, 9), "d ");
  EXPECT_EQ(text.rest_of_chunk(9, 9), "");
  EXPECT_TRUE(text.is_blank(4, 7));
  // Byte 3 is the "d"; the blanks from 4 to 6 lie on both sides of a cut.
  EXPECT_FALSE(text.is_blank(3, 7));
  EXPECT_TRUE(text.is_blank(4, 4));
}

// Highlighting must not depend on where the text is cut: hosts, predicates and injected content
// all read across the cut.
TEST(TextProvider, OneTextCutAnywhereGivesTheSameRuns) {
  struct Case {
    std::string_view code;
    SyntaxName language;
  };
  const Case cases[] = {
      {"<p>é</p><script>let x = FOO + 1;</script>", Html},
      {"/**\n * @param {number} a\n */\nf(css`a{}`, html`<b>x</b>`);", JavaScript},
      {"/// Doc\nfn f() { println!(\"{}\", 1 + 2); }", Rust},
  };
  for (const Case& c : cases) {
    auto whole = describe(capture_runs(compiled_manager(), TextProvider(c.code), c.language));
    // Guards against an empty comparison: two failed highlightings would also be equal.
    ASSERT_GT(whole.size(), 5u);
    for (std::size_t cut = 1; cut < c.code.size(); ++cut) {
      // UTF-8 continuation bytes have the form 10xxxxxx, so this mask finds cuts within a
      // character.
      if ((static_cast<unsigned char>(c.code[cut]) & 0xC0) == 0x80) continue;  // inside "é"
      std::vector<std::string_view> chunks = {c.code.substr(0, cut), c.code.substr(cut)};
      EXPECT_EQ(describe(capture_runs(compiled_manager(), TextProvider(chunks), c.language)), whole)
          << variant_name(c.language) << " cut at " << cut;
    }
  }
}

TEST(TextProvider, AScriptAcrossRopeChunksIsHighlightedWhole) {
  // The rope cuts its text into chunks of equal size: the cut falls inside the script.
  std::string filler(120, 'a');
  // With 120 filler bytes on each side, the script's content covers bytes 135 to 167 of 303,
  // around the middle.
  std::string code = "<p>" + filler + "</p><script>const answer = 42; // the answer</script><p>" + filler + "</p>";
  rope::Rope rope(code);
  std::vector<std::string_view> chunks;
  for (std::string_view chunk : rope.chunks()) chunks.push_back(chunk);
  ASSERT_EQ(chunks.size(), 2u);
  std::size_t script = code.find("const");
  // These two checks prove that the cut falls within the script's content; should the rope's chunk
  // size change, they fail before the comparison loses its point.
  ASSERT_LT(chunks[0].size(), code.find("</script>"));
  ASSERT_GT(chunks[0].size(), script);

  auto runs = describe(capture_runs(compiled_manager(), TextProvider::from_rope(rope), Html));
  EXPECT_EQ(runs, describe(capture_runs(compiled_manager(), TextProvider(code), Html)));
  EXPECT_THAT(runs, ::testing::Contains(fmt::format("number {}-{}", code.find("42"), code.find("42") + 2)));
  EXPECT_THAT(runs, ::testing::Contains(fmt::format("comment {}-{}", code.find("//"), code.find("</script>"))));
}

}  // namespace
}  // namespace syntax
