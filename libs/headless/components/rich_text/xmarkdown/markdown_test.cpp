/*
 * Pins down what markdown_to_rich_text makes of given sources. A table of cases compares the
 * complete list of markups in debug form; the tests after it look at fields that this form leaves
 * out, such as the code and source runs of a code block, or at rules over the list, such as texts
 * in source order. A second table nests blocks far deeper than kMaxRichTextDepth and checks depth,
 * text and balance of tags. The last test converts views into a longer buffer and compares them
 * with exact copies.
 */
#include "headless/components/rich_text/xmarkdown/markdown.h"

#include "headless/components/rich_text/rich_text_markup/markup_depth.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace headless::rich_text {
namespace {

// One string per markup rather than one for the list, so that a failed match can name the index of
// the element that differs.
std::vector<std::string> debug_lines(const RichTextMarkups& markups) {
  std::vector<std::string> lines;
  for (const RichTextMarkup& markup : markups) lines.push_back(fmt::format("{}", markup));
  return lines;
}

// The markup at i must be the Tag that opens a code block: std::get throws for another kind of
// markup, and the pointer from item_if is dereferenced directly. Callers hold the list in a local
// variable for as long as they use the reference.
const CodeBlockTag& code_block_at(const RichTextMarkups& markups, std::size_t i) {
  return *item_if<CodeBlockTag>(std::get<Tag>(markups.at(i)).tag);
}

struct GoldenCase {
  // Used unchanged as the test's name, so it must be unique in the table and made of letters,
  // digits and underscores only.
  const char* name;
  // A std::string rather than a pointer, because a source may contain a NUL. That case passes its
  // length, std::string("a\0b", 3); built from the bare literal it would end after the "a".
  std::string markdown;
  // Places print as (source byte, shown byte). In "a *b*" the text "b" is (3, 2)..(4, 3): the
  // opening star takes a byte of the source and shows nothing, so the first number runs ahead of
  // the second by one. Every change to the debug form of a markup has to be followed here.
  std::vector<std::string> expected;
};

// Carries only the case; each test converts its source anew, so the order of the cases does not
// matter.
class MarkdownGolden : public testing::TestWithParam<GoldenCase> {};

// A paragraph's end can differ from that of its last text. For "ab" the text ends at (2, 2), but
// the paragraph at (1, 2): its source end lies one byte before the end of the source, as it would
// with a line feed there. For "a *b*\n", where that byte is a line feed, both end at 5. Code that
// slices the source must therefore take the ranges of the texts, not that of the paragraph.
TEST_P(MarkdownGolden, ConvertsToTheMarkupInDebugForm) {
  const GoldenCase& c = GetParam();
  // Count and order must match too, so an additional, missing or moved tag fails the case. The
  // empty source expects an empty list, not an empty paragraph.
  EXPECT_THAT(debug_lines(markdown_to_rich_text(c.markdown)), testing::ElementsAreArray(c.expected));
}

// Source and shown lengths can part in both directions. "&amp;" is five bytes shown as one, (2,
// 2)..(7, 3), and a NUL is one byte shown as three, (1, 1)..(2, 4); such runs carry their own
// text, as a slice of the source would be wrong. A hard break in "a  \nb" covers three source
// bytes and one shown byte, so "b" starts at (4, 2). An image shows no text and moves only the
// source side. A bare fence has the syntax name Some(""), while indented code has None.
INSTANTIATE_TEST_SUITE_P(
    Constructs, MarkdownGolden,
    testing::Values(
        GoldenCase{"Empty", "", {}},
        GoldenCase{"TwoLetters",
                   "ab",
                   {"Tag(Paragraph(ParagraphTag { rich_text_range: (0, 0)..(1, 2) }))",
                    "Text { rich_text_range: (0, 0)..(2, 2) }",
                    "TagEnd(Paragraph(ParagraphTagEnd { rich_text_ix: (1, 2) }))"}},
        GoldenCase{"Emphasis",
                   "a *b*\n",
                   {"Tag(Paragraph(ParagraphTag { rich_text_range: (0, 0)..(5, 3) }))",
                    "Text { rich_text_range: (0, 0)..(2, 2) }",
                    "Span(Emphasis(EmphasisSpan { rich_text_range: (2, 2)..(5, 3) }))",
                    "Text { rich_text_range: (3, 2)..(4, 3) }",
                    "SpanEnd(Emphasis(EmphasisSpanEnd { rich_text_ix: (5, 3) }))",
                    "TagEnd(Paragraph(ParagraphTagEnd { rich_text_ix: (5, 3) }))"}},
        GoldenCase{"FenceWithLanguage",
                   "```rust\nfn main() {}\n```\n",
                   {"Tag(CodeBlock(CodeBlockTag { syntax_name: Some(\"rust\"), rich_text_ix: (0, 0), "
                    "text_rich_text_range: (8, 0)..(21, 13) }))",
                    "TagEnd(CodeBlock(CodeBlockTagEnd))"}},
        GoldenCase{"BareFence",
                   "```\nx\n```\n",
                   {"Tag(CodeBlock(CodeBlockTag { syntax_name: Some(\"\"), rich_text_ix: (0, 0), "
                    "text_rich_text_range: (4, 0)..(6, 2) }))",
                    "TagEnd(CodeBlock(CodeBlockTagEnd))"}},
        GoldenCase{"IndentedCode",
                   "    x\n",
                   {"Tag(CodeBlock(CodeBlockTag { syntax_name: None, rich_text_ix: (4, 0), "
                    "text_rich_text_range: (4, 0)..(6, 2) }))",
                    "TagEnd(CodeBlock(CodeBlockTagEnd))"}},
        GoldenCase{"TableWithHeadAndTwoRows",
                   "| a | b |\n|:--|--:|\n| 1 | 2 |\n| 3 | 4 |\n",
                   {"Tag(Table(TableTag { column_alignments: [Left, Right], row_count: 2, rich_text_ix: (0, 0) }))",
                    "Tag(TableHead(TableHeadTag { rich_text_range: (0, 0)..(10, 2), head_ix: 0 }))",
                    "Tag(TableCell(TableCellTag { rich_text_range: (2, 0)..(3, 1), row_ix: 0, column_ix: 0 }))",
                    "Text { rich_text_range: (2, 0)..(3, 1) }",
                    "TagEnd(TableCell(TableCellTagEnd { rich_text_ix: (3, 1) }))",
                    "Tag(TableCell(TableCellTag { rich_text_range: (6, 1)..(7, 2), row_ix: 0, column_ix: 1 }))",
                    "Text { rich_text_range: (6, 1)..(7, 2) }",
                    "TagEnd(TableCell(TableCellTagEnd { rich_text_ix: (7, 2) }))",
                    "TagEnd(TableHead(TableHeadTagEnd { rich_text_ix: (10, 2) }))",
                    "Tag(TableRow(TableRowTag { rich_text_range: (20, 2)..(30, 4), row_ix: 0 }))",
                    "Tag(TableCell(TableCellTag { rich_text_range: (22, 2)..(23, 3), row_ix: 0, column_ix: 0 }))",
                    "Text { rich_text_range: (22, 2)..(23, 3) }",
                    "TagEnd(TableCell(TableCellTagEnd { rich_text_ix: (23, 3) }))",
                    "Tag(TableCell(TableCellTag { rich_text_range: (26, 3)..(27, 4), row_ix: 0, column_ix: 1 }))",
                    "Text { rich_text_range: (26, 3)..(27, 4) }",
                    "TagEnd(TableCell(TableCellTagEnd { rich_text_ix: (27, 4) }))",
                    "TagEnd(TableRow(TableRowTagEnd { rich_text_ix: (30, 4) }))",
                    "Tag(TableRow(TableRowTag { rich_text_range: (30, 4)..(40, 6), row_ix: 1 }))",
                    "Tag(TableCell(TableCellTag { rich_text_range: (32, 4)..(33, 5), row_ix: 1, column_ix: 0 }))",
                    "Text { rich_text_range: (32, 4)..(33, 5) }",
                    "TagEnd(TableCell(TableCellTagEnd { rich_text_ix: (33, 5) }))",
                    "Tag(TableCell(TableCellTag { rich_text_range: (36, 5)..(37, 6), row_ix: 1, column_ix: 1 }))",
                    "Text { rich_text_range: (36, 5)..(37, 6) }",
                    "TagEnd(TableCell(TableCellTagEnd { rich_text_ix: (37, 6) }))",
                    "TagEnd(TableRow(TableRowTagEnd { rich_text_ix: (40, 6) }))",
                    "TagEnd(Table(TableTagEnd { rich_text_ix: (40, 6) }))"}},
        GoldenCase{"TableWithHeadOnly",
                   "| h |\n|---|\n",
                   {"Tag(Table(TableTag { column_alignments: [None], row_count: 1, rich_text_ix: (0, 0) }))",
                    "Tag(TableHead(TableHeadTag { rich_text_range: (0, 0)..(6, 1), head_ix: 0 }))",
                    "Tag(TableCell(TableCellTag { rich_text_range: (2, 0)..(3, 1), row_ix: 0, column_ix: 0 }))",
                    "Text { rich_text_range: (2, 0)..(3, 1) }",
                    "TagEnd(TableCell(TableCellTagEnd { rich_text_ix: (3, 1) }))",
                    "TagEnd(TableHead(TableHeadTagEnd { rich_text_ix: (6, 1) }))",
                    "TagEnd(Table(TableTagEnd { rich_text_ix: (12, 1) }))"}},
        GoldenCase{"NestedAndOrderedLists",
                   "- a\n  - b\n    - c\n\n3. x\n",
                   {"Tag(List(ListTag { list_level: 0, start_ix: None, rich_text_range: (0, 0)..(0, 0) }))",
                    "Tag(ListItem(ListItemTag { rich_text_ix: (0, 0) }))",
                    "Text { rich_text_range: (2, 0)..(3, 1) }",
                    "Tag(List(ListTag { list_level: 1, start_ix: None, rich_text_range: (6, 1)..(6, 1) }))",
                    "Tag(ListItem(ListItemTag { rich_text_ix: (6, 1) }))",
                    "Text { rich_text_range: (8, 1)..(9, 2) }",
                    "Tag(List(ListTag { list_level: 2, start_ix: None, rich_text_range: (14, 2)..(18, 4) }))",
                    "Tag(ListItem(ListItemTag { rich_text_ix: (14, 2) }))",
                    "Text { rich_text_range: (16, 2)..(17, 3) }",
                    "TagEnd(ListItem(ListItemTagEnd { rich_text_ix: (17, 3) }))",
                    "TagEnd(List(ListTagEnd { rich_text_ix: (17, 3) }))",
                    "TagEnd(ListItem(ListItemTagEnd { rich_text_ix: (17, 3) }))",
                    "TagEnd(List(ListTagEnd { rich_text_ix: (17, 3) }))",
                    "TagEnd(ListItem(ListItemTagEnd { rich_text_ix: (17, 3) }))",
                    "TagEnd(List(ListTagEnd { rich_text_ix: (17, 3) }))",
                    "Tag(List(ListTag { list_level: 0, start_ix: Some(3), rich_text_range: (19, 4)..(24, 6) }))",
                    "Tag(ListItem(ListItemTag { rich_text_ix: (19, 4) }))",
                    "Text { rich_text_range: (22, 4)..(23, 5) }",
                    "TagEnd(ListItem(ListItemTagEnd { rich_text_ix: (23, 5) }))",
                    "TagEnd(List(ListTagEnd { rich_text_ix: (23, 5) }))"}},
        GoldenCase{"TaskItems",
                   "- [ ] todo\n- [x] done\n",
                   {"Tag(List(ListTag { list_level: 0, start_ix: None, rich_text_range: (0, 0)..(22, 10) }))",
                    "Tag(ListItem(ListItemTag { rich_text_ix: (0, 0) }))", "TaskListMarker(false)",
                    "Text { rich_text_range: (6, 0)..(10, 4) }",
                    "TagEnd(ListItem(ListItemTagEnd { rich_text_ix: (10, 4) }))",
                    "Tag(ListItem(ListItemTag { rich_text_ix: (11, 5) }))", "TaskListMarker(true)",
                    "Text { rich_text_range: (17, 5)..(21, 9) }",
                    "TagEnd(ListItem(ListItemTagEnd { rich_text_ix: (21, 9) }))",
                    "TagEnd(List(ListTagEnd { rich_text_ix: (21, 9) }))"}},
        GoldenCase{"InlineAndDisplayMath",
                   "$x$ and $$y$$",
                   {"Tag(Paragraph(ParagraphTag { rich_text_range: (0, 0)..(12, 5) }))", "InlineMath(\"x\")",
                    "Text { rich_text_range: (3, 0)..(8, 5) }", "DisplayMath(\"y\")",
                    "TagEnd(Paragraph(ParagraphTagEnd { rich_text_ix: (12, 5) }))"}},
        GoldenCase{"AddressesInText",
                   "see https://x.com/a_b and q@r.com.",
                   {"Tag(Paragraph(ParagraphTag { rich_text_range: (0, 0)..(33, 34) }))",
                    "Text { rich_text_range: (0, 0)..(4, 4) }",
                    "Span(Link(LinkSpan { element_id: Integer(4), url: \"https://x.com/a_b\", rich_text_range: (4, "
                    "4)..(21, 21), title: None, utf8_range: 4..21 }))",
                    "Text { rich_text_range: (4, 4)..(21, 21) }",
                    "SpanEnd(Link(LinkSpanEnd { rich_text_ix: (21, 21) }))",
                    "Text { rich_text_range: (21, 21)..(26, 26) }",
                    "Span(Link(LinkSpan { element_id: Integer(26), url: \"mailto:q@r.com\", rich_text_range: "
                    "(26, 26)..(33, 33), title: None, utf8_range: 26..33 }))",
                    "Text { rich_text_range: (26, 26)..(33, 33) }",
                    "SpanEnd(Link(LinkSpanEnd { rich_text_ix: (33, 33) }))",
                    "Text { rich_text_range: (33, 33)..(34, 34) }",
                    "TagEnd(Paragraph(ParagraphTagEnd { rich_text_ix: (33, 34) }))"}},
        GoldenCase{"ImagesKeepTheirLastAltText",
                   "![one](a.png) ![a *b* c](b.png \"T\")",
                   {"Tag(Paragraph(ParagraphTag { rich_text_range: (0, 0)..(34, 1) }))",
                    "Tag(Image(ImageTag { url: \"a.png\", title: None, alt_text: Some(\"one\"), rich_text_ix: (0, 0), "
                    "style: StyleRefinement { .. }, object_fit: None, class: None }))",
                    "TagEnd(Image(ImageTagEnd { rich_text_ix: (13, 0) }))",
                    "Text { rich_text_range: (13, 0)..(14, 1) }",
                    "Tag(Image(ImageTag { url: \"b.png\", title: Some(\"T\"), alt_text: Some(\" c\"), rich_text_ix: (14, "
                    "1), style: StyleRefinement { .. }, object_fit: None, class: None }))",
                    "TagEnd(Image(ImageTagEnd { rich_text_ix: (35, 1) }))",
                    "TagEnd(Paragraph(ParagraphTagEnd { rich_text_ix: (34, 1) }))"}},
        GoldenCase{"FrontMatter",
                   "---\ntitle: x\n---\nbody\n",
                   {"Tag(MetadataBlock(YamlStyle))", "Text { rich_text_range: (4, 0)..(13, 9) }",
                    "TagEnd(MetadataBlock(YamlStyle))",
                    "Tag(Paragraph(ParagraphTag { rich_text_range: (17, 9)..(21, 13) }))",
                    "Text { rich_text_range: (17, 9)..(21, 13) }",
                    "TagEnd(Paragraph(ParagraphTagEnd { rich_text_ix: (21, 13) }))"}},
        // The content range of the code, without either backtick run.
        GoldenCase{"InlineCodeWithABacktick",
                   "``a`b``",
                   {"Tag(Paragraph(ParagraphTag { rich_text_range: (0, 0)..(6, 3) }))",
                    "Span(Code(CodeSpan { rich_text_range: (2, 0)..(5, 3) }))",
                    "Text { rich_text_range: (2, 0)..(5, 3) }", "SpanEnd(Code(CodeSpanEnd { rich_text_ix: (5, 3) }))",
                    "TagEnd(Paragraph(ParagraphTagEnd { rich_text_ix: (6, 3) }))"}},
        // "$5 and $" is prose, not a formula.
        GoldenCase{"DollarAmounts",
                   "It costs $5 and $10.",
                   {"Tag(Paragraph(ParagraphTag { rich_text_range: (0, 0)..(19, 20) }))",
                    "Text { rich_text_range: (0, 0)..(9, 9) }", "Text { rich_text_range: (9, 9)..(17, 17) }",
                    "Text { rich_text_range: (17, 17)..(20, 20) }",
                    "TagEnd(Paragraph(ParagraphTagEnd { rich_text_ix: (19, 20) }))"}},
        GoldenCase{"DecodedEntity",
                   "AT&amp;T",
                   {"Tag(Paragraph(ParagraphTag { rich_text_range: (0, 0)..(7, 4) }))",
                    "Text { rich_text_range: (0, 0)..(2, 2) }", "Text { rich_text_range: (2, 2)..(7, 3), text: \"&\" }",
                    "Text { rich_text_range: (7, 3)..(8, 4) }",
                    "TagEnd(Paragraph(ParagraphTagEnd { rich_text_ix: (7, 4) }))"}},
        GoldenCase{"AddressInsideALink",
                   "[go https://a.b](http://u)",
                   {"Tag(Paragraph(ParagraphTag { rich_text_range: (0, 0)..(25, 14) }))",
                    "Span(Link(LinkSpan { element_id: Integer(0), url: \"http://u\", rich_text_range: (0, 0)..(26, 14), "
                    "title: None, utf8_range: 1..15 }))",
                    "Text { rich_text_range: (1, 0)..(4, 3) }",
                    "Span(Link(LinkSpan { element_id: Integer(4), url: \"https://a.b\", rich_text_range: (4, 3)..(15, "
                    "14), title: None, utf8_range: 4..15 }))",
                    "Text { rich_text_range: (4, 3)..(15, 14) }",
                    "SpanEnd(Link(LinkSpanEnd { rich_text_ix: (15, 14) }))",
                    "SpanEnd(Link(LinkSpanEnd { rich_text_ix: (26, 14) }))",
                    "TagEnd(Paragraph(ParagraphTagEnd { rich_text_ix: (25, 14) }))"}},
        GoldenCase{"HeadingsAndRule",
                   "# T #\n***\nSet\n===\n",
                   {"Tag(Heading(HeadingTag { rich_text_range: (0, 0)..(5, 1), heading_level: H1 }))",
                    "Text { rich_text_range: (2, 0)..(3, 1) }",
                    "TagEnd(Heading(HeadingTagEnd { rich_text_ix: (5, 1) }))", "Rule((6, 2)..(9, 2))",
                    "Tag(Heading(HeadingTag { rich_text_range: (10, 3)..(17, 6), heading_level: H1 }))",
                    "Text { rich_text_range: (10, 3)..(13, 6) }",
                    "TagEnd(Heading(HeadingTagEnd { rich_text_ix: (17, 6) }))"}},
        GoldenCase{"Breaks",
                   "a  \nb\nc",
                   {"Tag(Paragraph(ParagraphTag { rich_text_range: (0, 0)..(6, 5) }))",
                    "Text { rich_text_range: (0, 0)..(1, 1) }", "HardBreak((1, 1))",
                    "Text { rich_text_range: (4, 2)..(5, 3) }", "SoftBreak((5, 3))",
                    "Text { rich_text_range: (6, 4)..(7, 5) }",
                    "TagEnd(Paragraph(ParagraphTagEnd { rich_text_ix: (6, 5) }))"}},
        // A lone carriage return ends a line too.
        GoldenCase{"CarriageReturnLineEnding",
                   "a\rb",
                   {"Tag(Paragraph(ParagraphTag { rich_text_range: (0, 0)..(2, 3) }))",
                    "Text { rich_text_range: (0, 0)..(1, 1) }", "SoftBreak((1, 1))",
                    "Text { rich_text_range: (2, 2)..(3, 3) }",
                    "TagEnd(Paragraph(ParagraphTagEnd { rich_text_ix: (2, 3) }))"}},
        // A NUL shows as the replacement character over its own byte.
        GoldenCase{"NulCharacter",
                   std::string("a\0b", 3),
                   {"Tag(Paragraph(ParagraphTag { rich_text_range: (0, 0)..(2, 5) }))",
                    "Text { rich_text_range: (0, 0)..(1, 1) }",
                    "Text { rich_text_range: (1, 1)..(2, 4), text: \"\xEF\xBF\xBD\" }",
                    "Text { rich_text_range: (2, 4)..(3, 5) }",
                    "TagEnd(Paragraph(ParagraphTagEnd { rich_text_ix: (2, 5) }))"}},
        GoldenCase{"HeadingOpeningWithCode",
                   "# `s`\n",
                   {"Tag(Heading(HeadingTag { rich_text_range: (0, 0)..(5, 1), heading_level: H1 }))",
                    "Span(Code(CodeSpan { rich_text_range: (3, 0)..(4, 1) }))", "Text { rich_text_range: (3, 0)..(4, 1) }",
                    "SpanEnd(Code(CodeSpanEnd { rich_text_ix: (4, 1) }))",
                    "TagEnd(Heading(HeadingTagEnd { rich_text_ix: (5, 1) }))"}},
        // The fence after the quote neither closes the quote's code nor moves the text after it.
        GoldenCase{"UnclosedFenceInAQuote",
                   "> ```\n ```a\nb\n",
                   {"Tag(Blockquote(BlockquoteTag { rich_text_range: (0, 0)..(6, 0) }))",
                    "Tag(CodeBlock(CodeBlockTag { syntax_name: Some(\"\"), rich_text_ix: (2, 0), "
                    "text_rich_text_range: (6, 0)..(6, 0) }))",
                    "TagEnd(CodeBlock(CodeBlockTagEnd))", "TagEnd(Blockquote(BlockquoteTagEnd))",
                    "Tag(Paragraph(ParagraphTag { rich_text_range: (7, 0)..(13, 6) }))",
                    "Text { rich_text_range: (7, 0)..(11, 4) }", "SoftBreak((11, 4))",
                    "Text { rich_text_range: (12, 5)..(13, 6) }",
                    "TagEnd(Paragraph(ParagraphTagEnd { rich_text_ix: (13, 6) }))"}},
        // A closing fence without the quote's marker still closes the quote's code; the heading
        // after it keeps its own line.
        GoldenCase{"FenceAfterAQuoteClosesItsCode",
                   "> ```\n```\n# h\nb\n",
                   {"Tag(Blockquote(BlockquoteTag { rich_text_range: (0, 0)..(10, 0) }))",
                    "Tag(CodeBlock(CodeBlockTag { syntax_name: Some(\"\"), rich_text_ix: (2, 0), "
                    "text_rich_text_range: (10, 0)..(10, 0) }))",
                    "TagEnd(CodeBlock(CodeBlockTagEnd))", "TagEnd(Blockquote(BlockquoteTagEnd))",
                    "Tag(Heading(HeadingTag { rich_text_range: (10, 0)..(13, 1), heading_level: H1 }))",
                    "Text { rich_text_range: (12, 0)..(13, 1) }",
                    "TagEnd(Heading(HeadingTagEnd { rich_text_ix: (13, 1) }))",
                    "Tag(Paragraph(ParagraphTag { rich_text_range: (14, 2)..(15, 3) }))",
                    "Text { rich_text_range: (14, 2)..(15, 3) }",
                    "TagEnd(Paragraph(ParagraphTagEnd { rich_text_ix: (15, 3) }))"}},
        // Indented four columns, the fence line opens code of its own after the quote.
        GoldenCase{"IndentedFenceAfterAQuoteOpensCode",
                   " > ```\n \t```\nx\n",
                   {"Tag(Blockquote(BlockquoteTag { rich_text_range: (1, 0)..(7, 0) }))",
                    "Tag(CodeBlock(CodeBlockTag { syntax_name: Some(\"\"), rich_text_ix: (3, 0), "
                    "text_rich_text_range: (7, 0)..(7, 0) }))",
                    "TagEnd(CodeBlock(CodeBlockTagEnd))", "TagEnd(Blockquote(BlockquoteTagEnd))",
                    "Tag(CodeBlock(CodeBlockTag { syntax_name: Some(\"\"), rich_text_ix: (9, 0), "
                    "text_rich_text_range: (13, 0)..(15, 2) }))",
                    "TagEnd(CodeBlock(CodeBlockTagEnd))"}},
        // The quote's line of a marker alone is the quote's: the heading after it keeps its "#".
        GoldenCase{"QuoteOfMarkersAloneBeforeAHeading",
                   ">\n>\n# c\n-\n",
                   {"Tag(Blockquote(BlockquoteTag { rich_text_range: (0, 0)..(4, 0) }))",
                    "TagEnd(Blockquote(BlockquoteTagEnd))",
                    "Tag(Heading(HeadingTag { rich_text_range: (4, 0)..(7, 1), heading_level: H1 }))",
                    "Text { rich_text_range: (6, 0)..(7, 1) }",
                    "TagEnd(Heading(HeadingTagEnd { rich_text_ix: (7, 1) }))",
                    "Tag(List(ListTag { list_level: 0, start_ix: None, rich_text_range: (8, 2)..(10, 3) }))",
                    "Tag(ListItem(ListItemTag { rich_text_ix: (8, 2) }))",
                    "TagEnd(ListItem(ListItemTagEnd { rich_text_ix: (9, 2) }))",
                    "TagEnd(List(ListTagEnd { rich_text_ix: (9, 2) }))"}},
        // A marker after four columns of blanks is no quote marker: the fence after it closes nothing.
        GoldenCase{"FenceAfterAnIndentedMarker",
                   "> ```\n\t> ```\nx\n",
                   {"Tag(Blockquote(BlockquoteTag { rich_text_range: (0, 0)..(6, 0) }))",
                    "Tag(CodeBlock(CodeBlockTag { syntax_name: Some(\"\"), rich_text_ix: (2, 0), "
                    "text_rich_text_range: (6, 0)..(6, 0) }))",
                    "TagEnd(CodeBlock(CodeBlockTagEnd))", "TagEnd(Blockquote(BlockquoteTagEnd))",
                    "Tag(Paragraph(ParagraphTag { rich_text_range: (7, 0)..(14, 7) }))",
                    "Text { rich_text_range: (7, 0)..(12, 5) }", "SoftBreak((12, 5))",
                    "Text { rich_text_range: (13, 6)..(14, 7) }",
                    "TagEnd(Paragraph(ParagraphTagEnd { rich_text_ix: (14, 7) }))"}},
        // The parser reads "`# h" after a quote's open fence as a heading; the line after it is
        // no underline and stays a paragraph of its own.
        GoldenCase{"FenceCharactersBeforeAHeading",
                   "> ```\n`# h\nb\n",
                   {"Tag(Blockquote(BlockquoteTag { rich_text_range: (0, 0)..(6, 0) }))",
                    "Tag(CodeBlock(CodeBlockTag { syntax_name: Some(\"\"), rich_text_ix: (2, 0), "
                    "text_rich_text_range: (6, 0)..(6, 0) }))",
                    "TagEnd(CodeBlock(CodeBlockTagEnd))", "TagEnd(Blockquote(BlockquoteTagEnd))",
                    "Tag(Heading(HeadingTag { rich_text_range: (9, 0)..(10, 1), heading_level: H1 }))",
                    "Text { rich_text_range: (9, 0)..(10, 1) }",
                    "TagEnd(Heading(HeadingTagEnd { rich_text_ix: (10, 1) }))",
                    "Tag(Paragraph(ParagraphTag { rich_text_range: (11, 2)..(12, 3) }))",
                    "Text { rich_text_range: (11, 2)..(12, 3) }",
                    "TagEnd(Paragraph(ParagraphTagEnd { rich_text_ix: (12, 3) }))"}},
        // "[y" is cut by the quote and labels nothing: the link is "[x]" alone.
        GoldenCase{"UndefinedReferenceLabel",
                   "[x][y\n> z]\n\n[X]: /u\n",
                   {"Tag(Paragraph(ParagraphTag { rich_text_range: (0, 0)..(5, 3) }))",
                    "Span(Link(LinkSpan { element_id: Integer(0), url: \"/u\", rich_text_range: (0, 0)..(3, 1), "
                    "title: None, utf8_range: 1..2 }))",
                    "Text { rich_text_range: (1, 0)..(2, 1) }", "SpanEnd(Link(LinkSpanEnd { rich_text_ix: (3, 1) }))",
                    "Text { rich_text_range: (3, 1)..(5, 3) }",
                    "TagEnd(Paragraph(ParagraphTagEnd { rich_text_ix: (5, 3) }))",
                    "Tag(Blockquote(BlockquoteTag { rich_text_range: (6, 4)..(11, 7) }))",
                    "Tag(Paragraph(ParagraphTag { rich_text_range: (8, 4)..(10, 6) }))",
                    "Text { rich_text_range: (8, 4)..(10, 6) }",
                    "TagEnd(Paragraph(ParagraphTagEnd { rich_text_ix: (10, 6) }))",
                    "TagEnd(Blockquote(BlockquoteTagEnd))"}},
        // "[ y" is no label (a blank line follows): the link ends at its own "]", not at a later
        // paragraph's.
        GoldenCase{"ReferenceLabelCutByABlankLine",
                   "[x][ y\n\nz [x]\n\n[x]: /u\n",
                   {"Tag(Paragraph(ParagraphTag { rich_text_range: (0, 0)..(6, 4) }))",
                    "Span(Link(LinkSpan { element_id: Integer(0), url: \"/u\", rich_text_range: (0, 0)..(3, 1), "
                    "title: None, utf8_range: 1..2 }))",
                    "Text { rich_text_range: (1, 0)..(2, 1) }", "SpanEnd(Link(LinkSpanEnd { rich_text_ix: (3, 1) }))",
                    "Text { rich_text_range: (3, 1)..(6, 4) }",
                    "TagEnd(Paragraph(ParagraphTagEnd { rich_text_ix: (6, 4) }))",
                    "Tag(Paragraph(ParagraphTag { rich_text_range: (8, 5)..(13, 8) }))",
                    "Text { rich_text_range: (8, 5)..(10, 7) }",
                    "Span(Link(LinkSpan { element_id: Integer(10), url: \"/u\", rich_text_range: (10, 7)..(13, 8), "
                    "title: None, utf8_range: 11..12 }))",
                    "Text { rich_text_range: (11, 7)..(12, 8) }",
                    "SpanEnd(Link(LinkSpanEnd { rich_text_ix: (13, 8) }))",
                    "TagEnd(Paragraph(ParagraphTagEnd { rich_text_ix: (13, 8) }))"}}),
    [](const testing::TestParamInfo<GoldenCase>& info) { return info.param.name; });

// Where the source is read to place what the parser does not (here a NUL the parser left out of a
// link destination it did not take), the texts still follow the source's order.
TEST(Markdown, TextsNeverGoBackInTheSource) {
  // The lengths are passed explicitly because both sources contain NUL bytes, at which a plain
  // literal would end.
  for (std::string markdown :
       {std::string("[x](\0)\n- [x]:n\n", 15), std::string("> ```\n```\n#  \0\r\0\n\0 - \n", 20)}) {
    // Starts again at 0 for each source, as places in one text say nothing about those in another.
    std::size_t last = 0;
    for (const RichTextMarkup& markup : markdown_to_rich_text(markdown)) {
      const auto* text = std::get_if<Text>(&markup);
      // Tags, spans and breaks are skipped; the order is checked for text runs alone.
      if (!text) continue;
      // An equal start is allowed, only a step back fails. PrintToString escapes the NUL bytes, so
      // that the message shows the complete source.
      EXPECT_GE(text->rich_text_range.start.utf8_ix, last) << testing::PrintToString(markdown);
      last = text->rich_text_range.start.utf8_ix;
    }
  }
}

TEST(Markdown, CodeInABlockQuoteIsItsLinesWithoutTheQuoteMarkers) {
  RichTextMarkups markups = markdown_to_rich_text("> ```\n> a\n> b\n> ```\n");
  // Markup 0 is the Blockquote tag, so the code block comes at index 1.
  const CodeBlockTag& code = code_block_at(markups, 1);
  // The code is held as its own bytes, since no single slice of the source gives it: the "> "
  // before "b" lies between the two lines.
  EXPECT_EQ(code.code.view(), "a\nb\n");
  // Two source pieces, each a line with its line feed; the rich range is their length.
  EXPECT_EQ(code.text_rich_text_range, (RichTextRange{{8, 0}, {14, 4}}));
  // Source bytes 10 and 11, the second "> ", belong to no run. Code that maps a place in the shown
  // code back to the source must therefore go through the runs: shown byte 2, the "b", is source
  // byte 12, whereas adding 2 to the start of the range would give 10, the quote marker.
  EXPECT_EQ(code.source_runs,
            (std::vector<RichTextRange>{{{8, 0}, {10, 2}}, {{12, 2}, {14, 4}}}));
}

TEST(Markdown, CodeInAListItemLosesTheItemsIndentation) {
  RichTextMarkups markups = markdown_to_rich_text("- a\n\n  ```\n  one\n    two\n  ```\n");
  // The blank line makes the list loose, so the item's text sits in a paragraph. List, item,
  // paragraph, text and paragraph end take indices 0 to 4, and the code block follows at 5.
  const CodeBlockTag& code = code_block_at(markups, 5);
  // The item's content starts at column 2, so two blanks go from each line. "    two" had four and
  // keeps two, which are part of the code.
  EXPECT_EQ(code.code.view(), "one\n  two\n");
  // The shown length counts the code's bytes without the removed indentation: 4 for "one\n" and 6
  // for "  two\n", 10 in all.
  EXPECT_EQ(code.text_rich_text_range.rich_len(), code.code.size());
}

TEST(Markdown, AnExpandedTabInCodeHasNoSourceBytes) {
  // The fence line takes source bytes 0 to 3 and the tab byte 4, so "x" is source byte 5. The tab
  // stands at column 0 and fills up to column 4, which puts "x" at shown byte 4; hence the run
  // from (5, 4) to (7, 6).
  RichTextMarkups markups = markdown_to_rich_text("```\n\tx\n```\n");
  const CodeBlockTag& code = code_block_at(markups, 0);
  EXPECT_EQ(code.code.view(), "    x\n");
  // The tab's four shown spaces map to no source; "x\n" does.
  EXPECT_EQ(code.source_runs, (std::vector<RichTextRange>{{{5, 4}, {7, 6}}}));
}

TEST(Markdown, MathContentWithOuterBlanksOrADigitAfterIsText) {
  // Each text breaks one condition: a blank after the opening dollar, a blank before the closing
  // one, and a digit right after the closing one. The last keeps sums of money from turning into
  // formulas.
  for (std::string markdown : {"a $ x$ b", "a $x $ b", "a $x$1 b"}) {
    RichTextMarkups markups = markdown_to_rich_text(markdown);
    // Searches the complete list, since a refused formula may leave several text runs and the
    // index of a wrong one is not known beforehand.
    EXPECT_TRUE(std::none_of(markups.begin(), markups.end(),
                             [](const RichTextMarkup& m) { return std::holds_alternative<InlineMath>(m); }))
        << markdown;
  }
  // The counterpart to the cases above: a blank inside the formula is fine, as only those next to
  // the dollars count.
  RichTextMarkups formula = markdown_to_rich_text("area $\\pi r^2$ here");
  // Index 2 follows the paragraph tag and the text "area ". The formula holds its source without
  // the dollars and with the backslash untouched.
  EXPECT_EQ(formula.at(2), RichTextMarkup(InlineMath{"\\pi r^2"}));
}

TEST(Markdown, RawHtmlLinesKeepTheirLineFeeds) {
  RichTextMarkups markups = markdown_to_rich_text("<div class=\"p-2\">\n<img src=\"a.png\">\n</div>\n");
  // Four markups are an opening and an end for the div and for the image; the "</div>" line adds
  // none. The assertion stops the test before the indices below could miss.
  ASSERT_EQ(markups.size(), 4u);
  // The div's own line feed moved L to 1 before its end; the image's line followed.
  EXPECT_EQ(std::get<DivTagEnd>(std::get<TagEnd>(markups[1]).tag_end).rich_text_ix, (RichTextIx{18, 1}));
  EXPECT_EQ(item_if<ImageTag>(std::get<Tag>(markups[2]).tag)->rich_text_ix, (RichTextIx{18, 1}));
  // The image's line is 18 bytes as well, so its end is at source byte 36, while the shown place
  // stays at 1.
  EXPECT_EQ(std::get<ImageTagEnd>(std::get<TagEnd>(markups[3]).tag_end).rich_text_ix, (RichTextIx{36, 1}));
}

}  // namespace
}  // namespace headless::rich_text

namespace headless::rich_text {
namespace {

// Zero times gives an empty string. The nesting cases use it to write thousands of markers without
// spelling them out.
std::string repeat(std::string_view piece, std::size_t times) {
  std::string out;
  for (std::size_t i = 0; i < times; ++i) out += piece;
  return out;
}

// The visible text: the source bytes (or own bytes) of the text runs.
std::string shown_text(const RichTextMarkups& markups, std::string_view source) {
  // The source must be the very string that was converted, since the ranges are byte offsets into
  // it. Only Text runs count: line breaks, code blocks and formulas add nothing to the result.
  std::string out;
  for (const RichTextMarkup& markup : markups) {
    if (const auto* text = std::get_if<Text>(&markup)) {
      const RichTextRange& range = text->rich_text_range;
      // A run with its own text, such as a decoded entity, must not be sliced: its source bytes
      // would be "&amp;" where "&" is shown. substr takes a length as its second argument, hence
      // utf8_len and not the end of the range.
      out += text->text ? text->text->str() : std::string(source.substr(range.start.utf8_ix, range.utf8_len()));
    }
  }
  return out;
}

// Pairs a deeply nested source with the text that has to survive when blocks beyond the bound are
// not opened.
struct NestingCase {
  const char* name;
  std::string markdown;
  // The joined text runs with nothing between them: paragraphs "x" and "y" give "xy". Blanks after
  // the markers are not part of it.
  std::string shown;
};

// Carries only the case; the list is converted and walked within the test.
class MarkdownNesting : public testing::TestWithParam<NestingCase> {};

TEST_P(MarkdownNesting, OpensNoBlockBeyondTheDepthBoundAndKeepsTheText) {
  const NestingCase& c = GetParam();
  RichTextMarkups markups = markdown_to_rich_text(c.markdown);
  // The two checks hold the depth between the bound and one level above it. The upper one limits
  // how deep code that follows the nesting can get; the lower one shows that the source really
  // reached the bound and that blocks were not dropped much earlier.
  EXPECT_LE(markup_depth(markups), kMaxRichTextDepth + 1);
  EXPECT_GE(markup_depth(markups), kMaxRichTextDepth);
  // Leaving out a block must not take its content along: the text inside the deepest quote or list
  // still has to appear once.
  EXPECT_EQ(shown_text(markups, c.markdown), c.shown);
  // Every tag has its end, in order.
  std::size_t open = 0;
  for (const RichTextMarkup& markup : markups) {
    if (std::holds_alternative<Tag>(markup)) ++open;
    if (std::holds_alternative<TagEnd>(markup)) {
      // Must come before the decrement: open is unsigned, so an end without a tag would wrap it to
      // a huge number instead of failing here.
      ASSERT_GT(open, 0u);
      --open;
    }
  }
  // Anything left over is a tag whose end was lost, for example one that was opened while the end
  // was dropped as lying beyond the bound.
  EXPECT_EQ(open, 0u);
}

// The cases reach the bound in different ways. Each "- " opens two tags, a list and its item, so
// 50 of them open 100 before the 150 divs come on top, and blocks of different kinds add up. The
// quotes that close at a shallower line go from 10000 markers to 5000 and then 2500, so ends
// arrive for levels that were never opened. In the last case a line of markers alone separates two
// paragraphs, both at a depth beyond the bound.
INSTANTIATE_TEST_SUITE_P(
    Deep, MarkdownNesting,
    testing::Values(NestingCase{"Lists", repeat("- ", 3000) + "x", "x"},
                    NestingCase{"Quotes", repeat(">", 10000) + "x", "x"},
                    NestingCase{"QuotesClosingAtAShallowerLine",
                                repeat(">", 10000) + "x\n" + repeat(">", 5000) + "\n" + repeat(">", 2500) + " y", "xy"},
                    NestingCase{"QuotedLists", repeat("> - ", 1000) + "deep", "deep"},
                    NestingCase{"HtmlInLists", repeat("- ", 50) + repeat("<div>", 150) + "x", "x"},
                    NestingCase{"ParagraphsInQuotes", repeat(">", 300) + " a\n" + repeat(">", 300) + "\n" +
                                                          repeat(">", 300) + " b",
                                "ab"}),
    [](const testing::TestParamInfo<NestingCase>& info) { return info.param.name; });

// The other side of the bound: 150 quotes with a paragraph inside must all be kept, so lowering
// kMaxRichTextDepth too far fails here.
TEST(Markdown, NestingWithinTheBoundKeepsEveryBlock) {
  RichTextMarkups markups = markdown_to_rich_text(repeat(">", 150) + "x");
  std::size_t quotes = 0;
  for (const RichTextMarkup& markup : markups) {
    // holds_alternative gives a bool, which adds 1 for a quote and 0 for another tag, such as the
    // paragraph around "x".
    if (const auto* tag = std::get_if<Tag>(&markup)) quotes += std::holds_alternative<BlockquoteTag>(tag->tag);
  }
  EXPECT_EQ(quotes, 150u);
}

// A text is read to its end and no further: a prefix of a longer text (a reply being written,
// held in storage with more bytes after it) that ends in a link destination converts as the
// prefix alone does.
TEST(MarkdownToRichText, ReadsNothingPastTheEndOfItsText) {
  // The bytes after a cut are chosen to tempt the parser. At n = 11 the text ends with "(h)", and
  // what follows in the buffer looks like a link title with its closing parenthesis.
  const std::string buffer = "x\n[link](h) \"t\") more";
  // Stops before the full size, so that each view has at least one more byte of the buffer after
  // it.
  for (std::size_t n = 1; n < buffer.size(); ++n) {
    // The copy has storage of its own that ends with the text, so its conversion cannot pick up
    // the buffer's later bytes and serves as the reference.
    const std::string exact = buffer.substr(0, n);
    // The view shares the buffer and has no terminator at its end, only the next byte of the
    // longer text. A conversion that looked for a NUL instead of using the length would read on
    // and give other markup.
    EXPECT_EQ(debug_markups(markdown_to_rich_text(std::string_view(buffer).substr(0, n))),
              debug_markups(markdown_to_rich_text(exact)))
        << "after " << n << " bytes";
  }
}

}  // namespace
}  // namespace headless::rich_text
