/*
 * Checks that converting a growing Markdown text again and again gives the same markup as
 * converting each text whole. The parameterized cases feed prefixes of one source to a single
 * stream, with markdown_to_rich_text on the same prefix as the reference. The tests after them
 * look at what the stream keeps between calls: how far the kept bytes reach and when a new text
 * may build on them. The last group builds KeptMarkups by hand and checks that lists sharing a
 * kept prefix do not see each other's items, also when two threads append at once.
 */
#include "headless/components/rich_text/xmarkdown/markdown_stream.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "headless/components/rich_text/xmarkdown/markdown.h"

namespace headless::rich_text {
namespace {

// A string makes a failed comparison print both markups readably.
std::string debug_form(const RichTextMarkups& markups) { return debug_markups(markups); }

// Texts whose later bytes change how earlier ones read: each is streamed one byte at a time, and
// every text on the way must convert as a whole conversion does.
struct TrickyCase {
  // Becomes part of the test's name, with characters that gtest does not accept there replaced
  // below.
  const char* name;
  std::string markdown;
};

// The static local is built on the first call, so the list is ready whenever test registration
// asks for it, whatever the order of static initialization.
const std::vector<TrickyCase>& tricky_cases() {
  static const std::vector<TrickyCase> cases = {
      {"setext heading", "intro\n\nTitle\n=====\n\nbody\ntwo\n---\n\nend\n"},
      {"setext after a list", "- a\n- b\n\npara\n-\nnext\n"},
      {"lazy continuation of a quote", "> quoted\nlazy line\n\nafter\n\n> again\n> more\n"},
      {"lazy continuation of a list", "- item\ncontinued\n\n  indented\n\nout\n"},
      {"open fence", "text\n\n```rust\nfn main() {}\n\nlet x = 1;\n```\n\nafter\n~~~\nopen\n"},
      {"fence in a list", "- a\n\n  ```\n  code\n\n  more\n  ```\n- b\n\nend\n"},
      {"html block", "<div class=\"p-2\">\n<img src=\"a.png\">\n\n</div>\n\n<pre>\nx\n\ny\n</pre>\n\nz\n"},
      {"link reference definition", "see [the docs] and [x][y]\n\nmore text\n\n[the docs]: https://a.example\n[y]: /y\n"},
      {"definition in a list", "use [a]\n\n- [a]: /a\n\nend\n"},
      {"loose and tight lists", "- a\n- b\n\n- c\n\npara\n\n1. one\n2. two\n\n   three\n\n3) other\n"},
      {"table", "head\n\n| a | b |\n|:--|--:|\n| 1 | 2 |\n| 3 | 4 |\n\nafter | x\n"},
      {"table under a paragraph", "para\n| a | b |\n| - | - |\n| 1 | 2 |\n"},
      {"indented code", "para\n\n    code\n\n    more code\n\nend\n\n    last\n"},
      {"front matter", "---\ntitle: x\n\nbody text\n---\n\n# heading\n\ntext\n"},
      {"rule or setext", "para\n\n---\n\n***\npara\n- - -\n"},
      {"emphasis over lines", "*start\n\nnot closed*\n\n**bold\ntwo lines**\n"},
      {"math and code spans", "$x + y$ and `code\nspan` and $$\\sum$$\n\n$5 and $10\n"},
      {"crlf line endings", "a\r\n\r\nb\r\n===\r\n\r\n- c\r\n- d\r\n\r\ne\r"},
      {"deep quotes", "> > > deep\n> > still\n\n>>>> x\n\ny\n"},
      {"headings and links", "# One\n\nhttps://a.example/x and mail@b.example\n\n## Two\n[link](https://c.example \"t\")\n"},
      {"task list", "- [ ] open\n- [x] done\n\n1. [X] upper\n\ntext\n"},
      {"entities", "AT&amp;T &copy; &#35;\n\n&notanentity; x\n"},
      {"blank lines only", "\n\n\n  \n\t\npara\n\n\n"},
  };
  return cases;
}

// Holds no state: each test makes its own stream, so nothing kept from one case reaches another.
class MarkdownStreamCases : public testing::TestWithParam<TrickyCase> {};

TEST_P(MarkdownStreamCases, EveryPrefixConvertsAsAWholeConversionDoes) {
  const std::string& markdown = GetParam().markdown;
  MarkdownStream stream;
  // Both ends are included: the empty text comes first and the complete one last. In the case with
  // "\r\n" line endings, this also stops between the two bytes of an ending.
  for (std::size_t n = 0; n <= markdown.size(); ++n) {
    std::string text = markdown.substr(0, n);
    RichTextMarkups streamed = stream.convert(SharedString(text));
    ASSERT_EQ(debug_form(streamed), debug_form(markdown_to_rich_text(text))) << "after " << n << " bytes";
    // The debug form leaves fields out, a code block's code and source_runs among them, so the
    // lists themselves are compared too.
    ASSERT_TRUE(streamed == markdown_to_rich_text(text)) << "after " << n << " bytes";
  }
}

TEST_P(MarkdownStreamCases, TextsSplitAtManyPointsConvertAsWholeConversionsDo) {
  const std::string& markdown = GetParam().markdown;
  // Runs steps of 2, 5, 8 and 11 bytes, so that several bytes, or a whole short line, can arrive
  // in one call.
  for (std::size_t step = 2; step <= 13; step += 3) {
    MarkdownStream stream;
    // The bound lets n pass the end once, and substr clamps it: 10 bytes in steps of 3 give texts
    // of 3, 6, 9 and 10 bytes, so the complete text is converted whatever the step.
    for (std::size_t n = step; n < markdown.size() + step; n += step) {
      std::string text = markdown.substr(0, n);
      ASSERT_EQ(debug_form(stream.convert(SharedString(text))), debug_form(markdown_to_rich_text(text)))
          << "step " << step << ", after " << text.size() << " bytes";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Tricky, MarkdownStreamCases, testing::ValuesIn(tricky_cases()),
                         [](const testing::TestParamInfo<TrickyCase>& info) {
                           std::string name;
                           // Test names may hold only letters, digits and underscores: "setext
                           // heading" becomes "setext_heading". Names must still differ after
                           // this, as gtest refuses duplicates.
                           for (char c : std::string(info.param.name)) name += std::isalnum(c) ? c : '_';
                           return name;
                         });

TEST(MarkdownStream, KeepsTheClosedBlocksOfAGrowingText) {
  MarkdownStream stream;
  std::string text = "# Title\n\nfirst paragraph\n\n- a\n- b\n\nlast";
  RichTextMarkups first = stream.convert(SharedString(text));
  // Everything before the last block whose first line is whole: the heading, the paragraph.
  EXPECT_EQ(stream.kept_bytes(), text.find("- a"));
  EXPECT_GT(first.kept().size(), 0u);
  // Completes the line of "last" and adds a block with a whole first line. The list and the "last
  // words" paragraph are now closed, so the kept part grows from 26 to 47 bytes.
  text += " words\n\nmore\n";
  RichTextMarkups second = stream.convert(SharedString(text));
  EXPECT_EQ(stream.kept_bytes(), text.find("more"));
  EXPECT_GT(second.kept().size(), first.kept().size());
  // The first list still reads as it was converted.
  EXPECT_EQ(first, markdown_to_rich_text("# Title\n\nfirst paragraph\n\n- a\n- b\n\nlast"));
  EXPECT_EQ(second, markdown_to_rich_text(text));
}

TEST(MarkdownStream, ATextThatDoesNotContinueTheKeptOneConvertsAnew) {
  MarkdownStream stream;
  stream.convert(SharedString(std::string("# A\n\nsome text\n\nmore\n")));
  // Without kept bytes the next checks would prove nothing, since there would be no old block to
  // reuse by mistake.
  ASSERT_GT(stream.kept_bytes(), 0u);
  std::string edited = "# B\n\nsome text\n\nmore\n";
  EXPECT_FALSE(stream.continues(edited));
  EXPECT_EQ(stream.convert(SharedString(edited)), markdown_to_rich_text(edited));
}

TEST(MarkdownStream, ATextThatOnlyLooksLikeItContinuesTheKeptOneConvertsAnew) {
  MarkdownStream stream;
  const std::string ends(40, '=');
  std::string text = "# " + ends + "\n\nfirst " + ends + "\n\nlast\n";
  stream.convert(SharedString(text));
  std::string edited = text;
  // Index 44 is the "f" of "first": 2 bytes of "# ", 40 equals signs and 2 line feeds come before
  // it.
  edited[ends.size() + 4] = 'x';  // the same first and last bytes of the kept blocks, another middle
  // may_continue accepts this text although it differs, so a true result is only a hint; continues
  // gives the answer that counts.
  ASSERT_TRUE(stream.may_continue(edited));
  EXPECT_FALSE(stream.continues(edited));
  EXPECT_EQ(stream.convert(SharedString(edited)), markdown_to_rich_text(edited));
}

TEST(MarkdownStream, ADefinitionLaterInTheTextChangesLinksKeptBefore) {
  MarkdownStream stream;
  std::string text = "see [docs]\n\nmore\n\n";
  stream.convert(SharedString(text));
  // A definition holds for the whole document, so "[docs]" in the first paragraph turns from plain
  // text into a link, and markup kept for that paragraph can no longer be used.
  text += "[docs]: https://a.example\n";
  RichTextMarkups markups = stream.convert(SharedString(text));
  EXPECT_EQ(markups, markdown_to_rich_text(text));
  // The comparison above would also pass if both conversions missed the link, so its presence is
  // checked separately.
  EXPECT_NE(debug_markups(markups).find("LinkSpan"), std::string::npos);
}

TEST(RichTextMarkups, TwoListsGrowingFromOneKeptPrefixKeepTheirOwnItems) {
  std::vector<RichTextMarkup> first{Rule{}, SoftBreak{{1, 1}}};
  KeptMarkups kept = KeptMarkups().append(first, first.size());
  std::vector<RichTextMarkup> left{HardBreak{{2, 2}}};
  std::vector<RichTextMarkup> right{TaskListMarker{true}, TaskListMarker{false}};
  KeptMarkups a = kept.append(left, 1);
  // Both lists grow from the same end: a has its HardBreak at index 2, and b needs that index for
  // its first marker. Neither may overwrite the other, and kept must still read as two items.
  KeptMarkups b = kept.append(right, 2);
  RichTextMarkups list_a(a, {});
  RichTextMarkups list_b(b, {});
  EXPECT_EQ(list_a, (RichTextMarkups{Rule{}, SoftBreak{{1, 1}}, HardBreak{{2, 2}}}));
  EXPECT_EQ(list_b, (RichTextMarkups{Rule{}, SoftBreak{{1, 1}}, TaskListMarker{true}, TaskListMarker{false}}));
  EXPECT_EQ(RichTextMarkups(kept, {}), (RichTextMarkups{Rule{}, SoftBreak{{1, 1}}}));
}

// The frame and the pool both convert a reply from the same kept blocks.
TEST(RichTextMarkups, TwoThreadsGrowingFromOneKeptPrefixEachKeepTheirOwnItems) {
  // Whether the two appends overlap depends on timing, so one round alone would say little.
  for (int round = 0; round < 200; ++round) {
    std::vector<RichTextMarkup> first{Rule{}};
    KeptMarkups kept = KeptMarkups().append(first, first.size());
    // Both threads call append on the same kept, while each writes its result only to its own out.
    auto grow = [&](std::size_t from, KeptMarkups& out) {
      std::vector<RichTextMarkup> items;
      for (std::size_t i = 0; i < 100; ++i) items.push_back(SoftBreak{{from + i, from + i}});
      out = kept.append(items, items.size());
    };
    KeptMarkups a;
    KeptMarkups b;
    std::thread left([&] { grow(1000, a); });
    std::thread right([&] { grow(2000, b); });
    // Both joins must come before a and b are read, as the threads write them.
    left.join();
    right.join();
    RichTextMarkups list_a(a, {});
    RichTextMarkups list_b(b, {});
    ASSERT_EQ(list_a.size(), 101u);
    ASSERT_EQ(list_b.size(), 101u);
    for (std::size_t i = 0; i < 100; ++i) {
      // Index 0 is the shared Rule, hence i + 1. The number ranges 1000 to 1099 and 2000 to 2099
      // do not meet, so an item from the other thread shows at once.
      ASSERT_EQ(std::get<SoftBreak>(list_a[i + 1]).rich_text_ix.utf8_ix, 1000 + i) << "round " << round;
      ASSERT_EQ(std::get<SoftBreak>(list_b[i + 1]).rich_text_ix.utf8_ix, 2000 + i) << "round " << round;
    }
  }
}

TEST(RichTextMarkups, ChangingAKeptItemLeavesTheOtherListsAsTheyWere) {
  std::vector<RichTextMarkup> items{TaskListMarker{false}};
  KeptMarkups kept = KeptMarkups().append(items, 1);
  RichTextMarkups changed(kept, {});
  RichTextMarkups other(kept, {});
  // The item written here comes from the shared prefix, so the list must change a copy of its own;
  // otherwise other would read true as well.
  changed[0] = TaskListMarker{true};
  EXPECT_EQ(changed, (RichTextMarkups{TaskListMarker{true}}));
  EXPECT_EQ(other, (RichTextMarkups{TaskListMarker{false}}));
}

TEST(RichTextMarkups, ManyKeptItemsReadBackInOrderAcrossChunks) {
  KeptMarkups kept;
  std::size_t written = 0;
  // The total passes through 1, 64, 65, 265 and 5265, so both single items and long batches are
  // appended to prefixes of different lengths.
  for (std::size_t batch : {1u, 63u, 1u, 200u, 5000u}) {
    std::vector<RichTextMarkup> items;
    // Each item carries its index in the complete list, so a lost, repeated or misplaced item
    // shows as a wrong number.
    for (std::size_t i = 0; i < batch; ++i) items.push_back(SoftBreak{{written + i, written + i}});
    kept = kept.append(items, items.size());
    written += batch;
  }
  // The second argument holds the items that follow the kept ones: the Rule must come last, after
  // all written items.
  RichTextMarkups list(kept, {Rule{}});
  ASSERT_EQ(list.size(), written + 1);
  for (std::size_t i = 0; i < written; ++i) {
    ASSERT_EQ(std::get<SoftBreak>(list[i]).rich_text_ix.utf8_ix, i);
  }
  EXPECT_TRUE(std::holds_alternative<Rule>(list.back()));
}

}  // namespace
}  // namespace headless::rich_text
