/*
 * Feeds short HTML fragments to compute_html and compares the flat list of starts, texts and ends
 * it returns. A call takes the fragment, its start and end offsets in the source, and a rich text
 * length that it reads as the starting offset and advances by what it emits, so many tests begin
 * from a nonzero length to tell the two kinds of offset apart. One test passes a further argument
 * that limits how many levels may get tags. Two tests call the class helpers directly, and a
 * parameterized suite covers fragments that come back as one run of plain text.
 */
#include "headless/components/rich_text/xmarkdown/xhtml/compute_html.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "headless/components/rich_text/xmarkdown/xhtml/xhelper/xstyle_from_class.h"

namespace headless::rich_text {
namespace {

// Both at() and std::get throw on a mismatch, so a missing markup or one that is not a start tag
// fails the test instead of being misread. The reference points into `markups` and lasts only as
// long as it does.
const RichTextTag& tag_at(const RichTextMarkups& markups, std::size_t i) { return std::get<Tag>(markups.at(i)).tag; }

dore::FixedLength rems(float value) { return dore::FixedLength::rems(value); }

TEST(ComputeHtml, AnImageTakesItsSourceSizeAndClassStyle) {
  // An image adds no text, so the 7 given here comes back in the start position (10, 7) and in the
  // end position (52, 7).
  std::size_t len = 7;
  RichTextMarkups markups = compute_html("<img src=a.png width=50% class=rounded-lg>", 10, 52, len);
  ASSERT_EQ(markups.size(), 2u);
  const auto& image = *item_if<ImageTag>(tag_at(markups, 0));
  EXPECT_EQ(image.url.view(), "a.png");
  EXPECT_EQ(image.rich_text_ix, (RichTextIx{10, 7}));
  // The attribute "50%" becomes 50 / 100 = 0.5 of the parent, while the corner radii below come
  // from the class, where "lg" stands for 0.5 rem.
  EXPECT_EQ(image.style->size.width, dore::Length::fraction_of(0.5f));
  EXPECT_EQ(image.style->corner_radii,
            (dore::CornersRefinement<dore::FixedLength>{rems(0.5f), rems(0.5f), rems(0.5f), rems(0.5f)}));
  EXPECT_EQ(image.object_fit, ObjectFit::None);
  // The class text is kept as written beside the style derived from it.
  EXPECT_EQ(image.class_name, std::optional<SharedString>("rounded-lg"));
  EXPECT_EQ(markups[1], RichTextMarkup(TagEnd{ImageTagEnd{{52, 7}}}));
}

TEST(ComputeHtml, WidthAndHeightAttributesOverrideSizeClasses) {
  std::size_t len = 0;
  RichTextMarkups markups = compute_html(R"(<img src="a" class="w-[10px]" width="40px" height="3">)", 0, 1, len);
  const auto& image = *item_if<ImageTag>(tag_at(markups, 0));
  // The class asks for 10 pixels and the attribute for 40, and the attribute wins. The height "3"
  // has no unit and still counts as pixels.
  EXPECT_EQ(image.style->size.width, dore::Length::pixels(40));
  EXPECT_EQ(image.style->size.height, dore::Length::pixels(3));
  // A width that does not parse sets nothing.
  markups = compute_html(R"(<img src="a" width="wide">)", 0, 1, len);
  // The tag is looked up again because the assignment replaced the contents that `image` referred
  // to.
  EXPECT_EQ(item_if<ImageTag>(tag_at(markups, 0))->style->size.width, std::nullopt);
}

TEST(ComputeHtml, ObjectFitNeedsTheWholeWord) {
  struct Case {
    const char* class_name;
    ObjectFit fit;
  };
  // In "myobject-cover" no word boundary stands before "object", and in "object-covers" none
  // follows "cover", so both give None. The leading "x " in the second case shows that the class
  // may stand anywhere in the text.
  for (Case c : {Case{"object-cover", ObjectFit::Cover}, Case{"x object-scale-down", ObjectFit::ScaleDown},
                 Case{"object-contain", ObjectFit::Contain}, Case{"myobject-cover", ObjectFit::None},
                 Case{"object-covers", ObjectFit::None}}) {
    EXPECT_EQ(xobject_fit_from_class(SharedString(c.class_name)), c.fit) << c.class_name;
  }
  EXPECT_EQ(xobject_fit_from_class(std::nullopt), ObjectFit::None);
}

TEST(ComputeHtml, ClassRulesSearchTheWholeClassText) {
  // Step 2 is two quarters of a rem, hence 0.5 for both gap directions and, further down, for the
  // four padding edges.
  dore::RelativeLength half = dore::RelativeLength::rems(0.5f);
  dore::StyleRefinement gap = xstyle_from_class(SharedString("gap-2"));
  EXPECT_EQ(gap.gap, (dore::SizeRefinement<dore::RelativeLength>{half, half}));
  // "gap-2" holds "p-2".
  EXPECT_EQ(gap.padding, (dore::EdgesRefinement<dore::RelativeLength>{half, half, half, half}));

  dore::FixedLength one = dore::FixedLength::pixels(1);
  // The border rule has no boundary after its digit, so it matches "border-1" inside "border-12"
  // and the width is 1 pixel, not 12.
  EXPECT_EQ(xstyle_from_class(SharedString("border-12")).border_widths,
            (dore::EdgesRefinement<dore::FixedLength>{one, one, one, one}));

  // The search takes "max-w-[80%]" as one match starting at its "m". The "w-[80%]" inside it is
  // therefore not matched again, and the width stays at 140 pixels.
  dore::StyleRefinement sizes = xstyle_from_class(SharedString("w-[140px] h-[2.5rem] max-w-[80%]"));
  EXPECT_EQ(sizes.size.width, dore::Length::pixels(140));
  EXPECT_EQ(sizes.size.height, dore::Length::rems(2.5f));
  EXPECT_EQ(sizes.max_size.width, dore::Length::fraction_of(0.8f));
  EXPECT_EQ(sizes.min_size.width, std::nullopt);

  dore::StyleRefinement layout = xstyle_from_class(SharedString("absolute flex items-end gap-7 p-4 grid"));
  EXPECT_EQ(layout.position, dore::Position::Absolute);
  EXPECT_EQ(layout.display, dore::Display::Grid);  // the last match wins
  EXPECT_EQ(layout.align_items, dore::AlignItems::FlexEnd);
  EXPECT_EQ(layout.gap.width, std::nullopt);  // only 1 to 4 step
  // The padding rule also finds "p-7" inside "gap-7", which is no known step and sets nothing. The
  // later "p-4" gives 4 quarters, or 1 rem.
  EXPECT_EQ(layout.padding.left, dore::RelativeLength::rems(1));

  EXPECT_TRUE(xstyle_from_class(std::nullopt).is_empty());
}

TEST(ComputeHtml, AudioIgnoresItsSources) {
  std::size_t len = 3;
  RichTextMarkups markups = compute_html("<audio controls><source src=a.mp3><source src=b.ogg></audio>", 4, 9, len);
  ASSERT_EQ(markups.size(), 2u);
  // The two source elements leave no trace: the tag's first member stays at its default, and the
  // length is 3 at both the start and the end.
  EXPECT_EQ(std::get<AudioTag>(tag_at(markups, 0)), (AudioTag{{}, {4, 3}}));
  EXPECT_EQ(markups[1], RichTextMarkup(TagEnd{AudioTagEnd{{9, 3}}}));
}

TEST(ComputeHtml, ADivsTextIsAParagraphOfItsOwnBytes) {
  std::size_t len = 5;
  RichTextMarkups markups = compute_html("<div class=\"flex\">hello</div>", 2, 30, len);
  ASSERT_EQ(markups.size(), 5u);
  EXPECT_EQ(std::get<DivTag>(tag_at(markups, 0)).style->display, dore::Display::Flex);
  // The text covers the whole source range of the fragment, 2 to 30, not just the place of "hello"
  // in it. In the rich text its 5 bytes run from 5 to 10, and the separator after the paragraph
  // brings the length to 11.
  const RichTextRange line{{2, 5}, {30, 10}};
  EXPECT_EQ(markups[1], RichTextMarkup(Tag{ParagraphTag{line}}));
  EXPECT_EQ(markups[2], RichTextMarkup(Text{line, SharedString("hello")}));
  EXPECT_EQ(markups[3], RichTextMarkup(TagEnd{ParagraphTagEnd{{30, 10}}}));
  // The paragraph's separator comes before the div's end.
  EXPECT_EQ(markups[4], RichTextMarkup(TagEnd{DivTagEnd{{30, 11}}}));
  EXPECT_EQ(len, 11u);
}

// `lines` holds one string for each Text markup expected, in order, so an empty list means that
// the fragment shows nothing.
struct LinesCase {
  const char* html;
  std::vector<std::string> lines;
};

// The lines an HTML fragment shows, as a browser would break them.
TEST(ComputeHtml, TextIsShownInTheLinesOfItsBlocks) {
  // Runs of blanks, tabs and line feeds shrink to one space and vanish at the edges of a line. A
  // break, an image or the edge of a block ends the line, while inline elements such as b and span
  // do not. Style and script contents are not shown, and a div holding only a blank gives no line
  // at all.
  const LinesCase cases[] = {
      {"<div>IIII</div>", {"IIII"}},
      {"<p>one <b>two</b> <span>three</span></p>", {"one two three"}},
      {"<div>a<br>b</div>", {"a", "b"}},
      {"<div><div>in</div>out</div>", {"in", "out"}},
      {"<div>  spaced \t\n out  </div>", {"spaced out"}},
      {"<div>a &amp; b&lt;</div>", {"a & b<"}},
      {"<div>see<img src=a.png>after</div>", {"see", "after"}},
      {"<style>p { color: red }</style><script>run()</script>shown", {"shown"}},
      {"<ul><li>first</li><li>second</li></ul>", {"first", "second"}},
      {"<div> </div>", {}},
  };
  for (const LinesCase& c : cases) {
    std::size_t len = 0;
    RichTextMarkups markups = compute_html(c.html, 0, std::string_view(c.html).size(), len);
    std::vector<std::string> lines;
    std::size_t paragraphs = 0;
    for (const RichTextMarkup& markup : markups) {
      if (const auto* text = std::get_if<Text>(&markup)) {
        ASSERT_TRUE(text->text) << c.html;
        // The range must span as many bytes as the decoded text has: "a &amp; b&lt;" counts as the
        // 6 bytes of "a & b<", not as its source length.
        EXPECT_EQ(text->rich_text_range.rich_len(), text->text->view().size()) << c.html;
        lines.emplace_back(text->text->view());
      }
      if (const auto* tag = std::get_if<Tag>(&markup)) paragraphs += std::holds_alternative<ParagraphTag>(tag->tag);
    }
    EXPECT_EQ(lines, c.lines) << c.html;
    // Each line needs a paragraph of its own, so the number of paragraph starts must equal the
    // number of lines.
    EXPECT_EQ(paragraphs, c.lines.size()) << c.html;
  }
}

TEST(ComputeHtml, ALineFeedMovesTheRichTextAndALoneCloseTagIsNothing) {
  std::size_t len = 5;
  RichTextMarkups opened = compute_html("<div>\n", 0, 6, len);
  // Only the div's start and end come back. The line feed gives no Text markup but still moves the
  // length from 5 to 6.
  EXPECT_EQ(opened.size(), 2u);
  EXPECT_EQ(len, 6u);
  // A close tag with nothing open must leave the length alone as well as return no markup, or
  // later offsets would shift.
  std::size_t unchanged = 5;
  EXPECT_TRUE(compute_html("</div>", 0, 6, unchanged).empty());
  EXPECT_EQ(unchanged, 5u);
}

// An image, a video and an embed without a source give no markup at all, neither start nor end.
// The last fragment shows that an embed with a source keeps its type, name and class style.
TEST(ComputeHtml, MediaWithoutASourceIsDropped) {
  std::size_t len = 0;
  EXPECT_TRUE(compute_html("<img alt=x>", 0, 1, len).empty());
  EXPECT_TRUE(compute_html("<video title=v></video>", 0, 1, len).empty());
  EXPECT_TRUE(compute_html("<embed type=application/pdf>", 0, 1, len).empty());
  RichTextMarkups embed = compute_html("<embed src=d.pdf type=application/pdf name=doc class=w-[10px]>", 0, 1, len);
  const auto& tag = *item_if<EmbedTag>(tag_at(embed, 0));
  EXPECT_EQ(tag.mine_type, std::optional<SharedString>("application/pdf"));
  EXPECT_EQ(tag.name, std::optional<SharedString>("doc"));
  EXPECT_EQ(tag.style->size.width, dore::Length::pixels(10));
}

}  // namespace
}  // namespace headless::rich_text

namespace headless::rich_text {
namespace {

// `piece` written `n` times.
std::string times(std::string_view piece, std::size_t n) {
  std::string out;
  // The callers build long strings, such as 20000 times 5 bytes, so the room is reserved once.
  out.reserve(piece.size() * n);
  while (n-- > 0) out += piece;
  return out;
}

// Nested divs lie side by side in the flat list, so one pass over the start tags counts them at
// any depth. Ends are not counted.
std::size_t count_divs(const RichTextMarkups& markups) {
  std::size_t divs = 0;
  for (const RichTextMarkup& markup : markups) {
    if (const auto* tag = std::get_if<Tag>(&markup)) divs += std::holds_alternative<DivTag>(tag->tag);
  }
  return divs;
}

// `name` becomes part of the test's name, which GoogleTest limits to letters, digits and
// underscores.
struct TextCase {
  const char* name;
  std::string html;
};

class HtmlShownAsText : public testing::TestWithParam<TextCase> {};

TEST_P(HtmlShownAsText, IsOneRunOfItsOwnBytes) {
  const std::string& html = GetParam().html;
  std::size_t len = 3;
  // The source end is set to 10 plus the size, so both offsets of the expected range advance by
  // the same number of bytes.
  RichTextMarkups markups = compute_html(html, 10, 10 + html.size(), len);
  // The single markup is a bare Text with no paragraph around it, and its text is the HTML itself,
  // tags included.
  ASSERT_EQ(markups.size(), 1u);
  const auto& text = std::get<Text>(markups[0]);
  EXPECT_EQ(text.rich_text_range, (RichTextRange{{10, 3}, {10 + html.size(), 3 + html.size()}}));
  ASSERT_TRUE(text.text);
  EXPECT_EQ(text.text->view(), html);
  EXPECT_EQ(len, 3 + html.size());
}

// The image tag is 15 bytes long, so one more than kMaxHtmlFragmentBytes / 15 of them is sure to
// exceed the bound, whatever the remainder of the division. The spans are few bytes but 201 levels
// deep, which tests depth apart from size.
INSTANTIATE_TEST_SUITE_P(
    Bounds, HtmlShownAsText,
    testing::Values(TextCase{"TwentyThousandDivs", times("<div>", 20000)},
                    TextCase{"NestedPastTheDepthBound", times("<span>", 201) + "x"},
                    TextCase{"PastTheSizeBound", times("<img src=a.png>", kMaxHtmlFragmentBytes / 15 + 1)}),
    [](const testing::TestParamInfo<TextCase>& info) { return info.param.name; });

TEST(ComputeHtml, NestingWithinTheBoundOrOfVoidElementsIsParsed) {
  std::size_t len = 0;
  RichTextMarkups divs = compute_html(times("<div>", 150) + "x" + times("</div>", 150), 0, 10, len);
  EXPECT_EQ(count_divs(divs), 150u);
  // 300 breaks would be too many levels if each one nested, as 201 spans already are. The fragment
  // is parsed only because void elements open no level.
  RichTextMarkups breaks = compute_html("<div>" + times("a<br>", 300) + "<img src=b.png/></div>", 0, 10, len);
  EXPECT_EQ(count_divs(breaks), 1u);
  // A fragment refused for its size or depth would begin with a Text, so this tells parsed output
  // from that case.
  EXPECT_FALSE(std::holds_alternative<Text>(breaks.front()));
}

TEST(ComputeHtml, DivsBeyondTheRoomLeftGiveNoTags) {
  std::size_t len = 0;
  // With room for 2 levels the outer two divs use it up. The third div, the paragraph and the
  // image then get no tags, but the text "x" is still emitted.
  RichTextMarkups markups = compute_html("<div><div><div>x<img src=a.png></div></div></div>", 0, 10, len, 2);
  EXPECT_EQ(count_divs(markups), 2u);
  std::size_t texts = 0;
  for (const RichTextMarkup& markup : markups) {
    if (const auto* tag = std::get_if<Tag>(&markup)) {
      EXPECT_EQ(item_if<ImageTag>(tag->tag), nullptr);
      EXPECT_FALSE(std::holds_alternative<ParagraphTag>(tag->tag)) << "no room for a paragraph";
    }
    if (const auto* text = std::get_if<Text>(&markup)) {
      EXPECT_EQ(text->text, std::optional<SharedString>("x"));
      ++texts;
    }
  }
  EXPECT_EQ(texts, 1u) << "the deepest text is kept";
}

}  // namespace
}  // namespace headless::rich_text
