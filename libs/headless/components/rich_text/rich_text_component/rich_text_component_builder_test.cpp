#include "headless/components/rich_text/rich_text_component/rich_text_component_builder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "dore/element/empty.h"
#include "dore/test_support/div_window.h"
#include "headless/components/rich_text/xmarkdown/markdown.h"

namespace headless::rich_text {
namespace {

// An element that only carries the description of the component it was made from.
struct Recorded {
  using RequestLayoutState = std::monostate;
  using PrepaintState = std::monostate;
  std::string description;

  std::optional<dore::ElementId> id() const { return std::nullopt; }
  std::pair<dore::LayoutNodeId, RequestLayoutState> request_layout(const std::optional<dore::UniqueElementId>&,
                                                                   dore::Window& window, dore::App&) {
    return {window.request_leaf_layout(dore::Style{}), {}};
  }
  PrepaintState prepaint(const std::optional<dore::UniqueElementId>&, dore::Bounds<dore::Pixels>, RequestLayoutState&,
                         dore::Window&, dore::App&) {
    return {};
  }
  void paint(const std::optional<dore::UniqueElementId>&, dore::Bounds<dore::Pixels>, RequestLayoutState&,
             PrepaintState&, dore::Window&, dore::App&) {}
};

// A component that records its kind and its children: texts as quoted strings, components as
// their descriptions, "kind[child, child]".
struct RecordingBlock {
  std::string kind;
  std::vector<std::string> children;
  // The texts of the spans appended to any block since the last walk began.
  static inline std::vector<SharedString> span_texts;

  static RecordingBlock root(dore::Div) { return {"root", {}}; }
  void append_child(dore::AnyElement child) {
    if (auto* recorded = child.downcast<Recorded>()) {
      children.push_back(recorded->description);
    } else if (auto* span = child.downcast<dore::Span>()) {
      children.push_back(fmt::format("{:?}", span->text().view()));
      span_texts.push_back(span->text());
    } else {
      children.push_back("?");
    }
  }
  dore::Div* plain_div() { return nullptr; }
  dore::AnyElement into_any_element() && { return dore::into_any_element(Recorded{describe()}); }
  std::string describe() const {
    return children.empty() ? kind : fmt::format("{}[{}]", kind, fmt::join(children, ", "));
  }
};

auto block(std::string kind) {
  return [kind](auto&&...) { return RecordingBlock{kind, {}}; };
}

RichTextBuilders<RecordingBlock> builders() {
  RichTextBuilders<RecordingBlock> b;
  b.root = block("root");
  b.paragraph = block("p");
  b.list = block("list");
  b.list_item = block("item");
  b.rule = block("rule");
  b.table = block("table");
  b.table_row = [](const TableRowTag& row, const TableTag& table, dore::App&) {
    return RecordingBlock{fmt::format("row{}/{}", row.row_ix, table.row_count), {}};
  };
  b.table_cell = block("cell");
  b.code_block = [](SharedString code, const CodeBlockTag&, dore::App&) {
    return RecordingBlock{fmt::format("code({:?})", code.view()), {}};
  };
  return b;
}

// Walks markup inside a frame of a test window, as the rich-text element does at layout.
class ComponentWalk : public testing::Test {
 protected:
  ComponentWalk()
      : window_([this](dore::Window& window, dore::App& app) {
          RecordingBlock::span_texts.clear();
          if (markups_) {
            if (kept_ && shared_) kept_->begin_build(shared_->first, shared_->second);
            RichTextComponents<RecordingBlock> built =
                build_rich_text_components(builders_, {}, *markups_, source_, window, app, kept_);
            if (kept_) kept_->finish_build();
            tree_ = built.root.describe();
            spans_.clear();
            for (const RichTextSpanLayout& span : built.span_layouts) spans_.push_back(span.rich_text_range);
            links_ = std::move(built.span_links);
          }
          return dore::into_any_element(dore::Empty{});
        }) {}

  std::string walk(RichTextMarkups markups, std::string source = "") {
    markups_ = std::move(markups);
    source_ = std::move(source);
    window_.redraw();
    return tree_;
  }
  // The same walk over `markups` and `source` as the objects a renderer holds.
  std::string walk_shared(std::shared_ptr<const RichTextMarkups> markups, SharedString source) {
    markups_ = *markups;
    source_ = source.str();
    shared_.emplace(std::move(markups), std::move(source));
    window_.redraw();
    shared_.reset();
    return tree_;
  }
  std::string walk_markdown(std::string markdown) {
    RichTextMarkups markups = markdown_to_rich_text(markdown);
    return walk(std::move(markups), std::move(markdown));
  }

  RichTextBuilders<RecordingBlock> builders_ = builders();
  KeptSpanTexts* kept_ = nullptr;
  std::optional<RichTextMarkups> markups_;
  std::string source_;
  std::optional<std::pair<std::shared_ptr<const RichTextMarkups>, SharedString>> shared_;
  std::string tree_;
  std::vector<RichTextRange> spans_;
  std::vector<SpanLink> links_;
  dore::test::DivWindow window_;
};

TEST_F(ComponentWalk, BlocksBecomeTheirBuildersComponents) {
  EXPECT_EQ(walk({}), "root");
  EXPECT_EQ(walk_markdown("one\n\n- a\n- b\n"), "root[p[\"one\"], list[item[\"a\"], item[\"b\"]]]");
  // The head has no builder: its cell stands in the table itself.
  EXPECT_EQ(walk_markdown("| a |\n|---|\n| b |\n"), "root[table[cell[\"a\"], row0/1[cell[\"b\"]]]]");
}

TEST_F(ComponentWalk, ABlockWithoutABuilderLeavesItsTextToTheEnclosingComponent) {
  builders_.paragraph = nullptr;
  EXPECT_EQ(walk_markdown("a *b* c\n\nd"), "root[\"a b c\", \"d\"]");
}

TEST_F(ComponentWalk, StrayEndsChangeNothingAndOpenBlocksCloseIntoTheirParents) {
  EXPECT_EQ(walk({TagEnd{ParagraphTagEnd{}}, TagEnd{ListTagEnd{}}}), "root");
  // A list and an item that never end, as a reply cut off while streaming leaves them.
  RichTextMarkups open{Tag{ListTag{}}, Tag{ListItemTag{}}, Text{{{0, 0}, {2, 2}}, std::nullopt}};
  EXPECT_EQ(walk(std::move(open), "ab"), "root[list[item[\"ab\"]]]");
}

TEST_F(ComponentWalk, CodeDropsOneFinalLineFeedOnlyWhenItHasOne) {
  EXPECT_EQ(walk_markdown("```\nabc\n```\n"), "root[code(\"abc\")]");
  // A fence still streaming: its last character is kept.
  EXPECT_EQ(walk_markdown("```\nabc"), "root[code(\"abc\")]");
  EXPECT_EQ(walk_markdown("```\n```\n"), "root[code(\"\")]");
  EXPECT_EQ(walk_markdown("```\n\n\n```\n"), "root[code(\"\\n\")]");
}

TEST_F(ComponentWalk, ARuleStandsAfterTheTextBeforeIt) {
  RichTextMarkups markups{Text{{{0, 0}, {1, 1}}, std::nullopt}, Rule{{{1, 1}, {1, 1}}},
                          Text{{{2, 2}, {3, 3}}, std::nullopt}};
  EXPECT_EQ(walk(std::move(markups), "a-b"), "root[\"a\", rule, \"b\"]");
}

TEST_F(ComponentWalk, MarkupWithoutComponentsAddsNone) {
  // Front matter shows as text; the task box and the audio (inline HTML of a paragraph) add nothing.
  EXPECT_EQ(walk_markdown("---\nk: v\n---\n- [x] t\n\n<audio src=a.mp3></audio>\n"),
            "root[\"k: v\\n\", list[item[\"t\"]], p]");
}

TEST_F(ComponentWalk, SpansAndLinksAreRecordedWithWhatTheyShow) {
  walk_markdown("one [two](http://t)\n\n```\nx\n```\nthree");
  // "one two", the code (its block's range) and "three".
  EXPECT_THAT(spans_, testing::ElementsAre(RichTextRange{{0, 0}, {8, 7}}, RichTextRange{{25, 8}, {27, 10}},
                                           RichTextRange{{31, 10}, {36, 15}}));
  EXPECT_THAT(links_, testing::ElementsAre(SpanLink{SharedString("http://t"), {5, 8}}));
}

TEST_F(ComponentWalk, BreaksShowAsASpaceAndALineFeed) {
  builders_.paragraph = nullptr;
  EXPECT_EQ(walk_markdown("a\nb  \nc"), "root[\"a b\\nc\"]");
}

// A paragraph of `lines` lines of about 40 bytes, a line feed between them (a soft break each).
std::string long_paragraph(int lines, char letter = 'x') {
  std::string text;
  for (int i = 0; i < lines; ++i) text += fmt::format("{}line {:04} of the paragraph &amp; more\n", letter, i);
  return text;
}

TEST_F(ComponentWalk, AnUnchangedLongSpanKeepsTheStorageOfItsText) {
  KeptSpanTexts kept;
  kept_ = &kept;
  const std::string markdown = long_paragraph(200) + "\nshort\n";
  walk_markdown(markdown);
  std::vector<SharedString> first = RecordingBlock::span_texts;
  ASSERT_EQ(first.size(), 2u);
  ASSERT_GE(first[0].size(), kKeptSpanTextMinLen);
  EXPECT_THAT(first[0].view(), testing::StartsWith("xline 0000 of the paragraph & more xline 0001"));
  walk_markdown(markdown);
  ASSERT_EQ(RecordingBlock::span_texts.size(), 2u);
  EXPECT_EQ(RecordingBlock::span_texts[0].data(), first[0].data());
  // Short spans are built anew, and what each build shows is what a build without kept texts shows.
  EXPECT_NE(RecordingBlock::span_texts[1].data(), first[1].data());
  std::vector<SharedString> kept_texts = RecordingBlock::span_texts;
  kept_ = nullptr;
  walk_markdown(markdown);
  EXPECT_EQ(RecordingBlock::span_texts, kept_texts);
}

TEST_F(ComponentWalk, AKeptTextIsTakenOnlyWhileItHoldsTheSpansBytes) {
  KeptSpanTexts kept;
  kept_ = &kept;
  const std::string markdown = long_paragraph(200);
  struct Case {
    const char* what;
    std::string markdown;
  };
  std::string one_letter = markdown;
  one_letter[one_letter.find("0100") + 1] = '7';
  std::string entity = markdown;  // the same rich text offsets, other bytes shown
  entity.replace(entity.find("&amp;"), 5, "&lt;;");
  const Case cases[] = {
      {"a digit changed in the middle", one_letter},
      {"an entity that shows another character", entity},
      {"every line another letter", long_paragraph(200, 'y')},
  };
  for (const Case& c : cases) {
    walk_markdown(markdown);
    ASSERT_EQ(RecordingBlock::span_texts.size(), 1u) << c.what;
    const SharedString before = RecordingBlock::span_texts[0];
    walk_markdown(c.markdown);
    ASSERT_EQ(RecordingBlock::span_texts.size(), 1u) << c.what;
    SharedString changed = RecordingBlock::span_texts[0];
    EXPECT_NE(changed.data(), before.data()) << c.what;
    kept_ = nullptr;
    walk_markdown(c.markdown);
    EXPECT_EQ(changed, RecordingBlock::span_texts.at(0)) << c.what;
    kept_ = &kept;
  }
}

TEST_F(ComponentWalk, ARebuildOfTheSameMarkupAndTextTakesItsKeptTextsWithoutComparingThem) {
  KeptSpanTexts kept;
  kept_ = &kept;
  const std::string markdown = long_paragraph(200) + "\nshort\n";
  auto markups = std::make_shared<const RichTextMarkups>(markdown_to_rich_text(markdown));
  const SharedString source(markdown);
  walk_shared(markups, source);
  ASSERT_EQ(RecordingBlock::span_texts.size(), 2u);
  const SharedString first = RecordingBlock::span_texts[0];
  ASSERT_GE(first.size(), kKeptSpanTextMinLen);
  EXPECT_EQ(kept.compared_bytes(), 0u);
  walk_shared(markups, source);
  EXPECT_EQ(RecordingBlock::span_texts.at(0).data(), first.data());
  EXPECT_EQ(kept.compared_bytes(), 0u);
  // Other markup of the same text, another copy of the text, or a build that does not say what
  // it is of: the kept text is compared before it is taken.
  struct Case {
    const char* what;
    std::function<void()> build;
  };
  const Case cases[] = {
      {"other markup", [&] { walk_shared(std::make_shared<const RichTextMarkups>(markdown_to_rich_text(markdown)), source); }},
      {"the same markup again", [&] { walk_shared(markups, source); }},
      {"a copy of the text", [&] { walk_shared(markups, SharedString(markdown)); }},
      {"unsaid", [&] { walk_markdown(markdown); }},
  };
  std::size_t compared = 0;
  for (const Case& c : cases) {
    c.build();
    compared += first.size();
    EXPECT_EQ(RecordingBlock::span_texts.at(0).data(), first.data()) << c.what;
    EXPECT_EQ(kept.compared_bytes(), compared) << c.what;
  }
  // A build that does not say what it is of, of other bytes at the same offsets, keeps its own
  // text: the same objects as before it compare again and build their own.
  walk_shared(markups, source);
  std::string other = markdown;
  other[other.find("0100") + 1] = '7';
  walk_markdown(other);
  walk_shared(markups, source);
  EXPECT_NE(RecordingBlock::span_texts.at(0).data(), first.data());
  EXPECT_EQ(RecordingBlock::span_texts.at(0), first);
}

TEST_F(ComponentWalk, ASpanThatABuildDidNotShowIsNoLongerKept) {
  KeptSpanTexts kept;
  kept_ = &kept;
  const std::string markdown = long_paragraph(200);
  walk_markdown(markdown);
  const SharedString first = RecordingBlock::span_texts.at(0);
  EXPECT_EQ(kept.size(), 1u);
  walk_markdown("short");
  EXPECT_EQ(kept.size(), 0u);
  walk_markdown(markdown);
  EXPECT_NE(RecordingBlock::span_texts.at(0).data(), first.data());
  EXPECT_EQ(RecordingBlock::span_texts.at(0), first);
}

}  // namespace
}  // namespace headless::rich_text

namespace headless::rich_text {
namespace {

TEST(KeptSpanTexts, TheLayoutRunsOfAMarkupAreMadeOnceWhileItIsShown) {
  KeptSpanTexts kept;
  const std::string markdown = "one `two` three\n\n```\ncode\n```\n";
  auto markups = std::make_shared<const RichTextMarkups>(markdown_to_rich_text(markdown));
  std::shared_ptr<const RichTextLayout::Runs> made = RichTextLayout::text_runs(*markups);
  std::shared_ptr<const RichTextLayout::Runs> first = kept.runs(markups);
  ASSERT_FALSE(first->ranges.empty());
  EXPECT_EQ(first->ranges, made->ranges);
  ASSERT_EQ(first->shown.size(), made->shown.size());
  for (std::size_t i = 0; i < made->shown.size(); ++i) {
    EXPECT_EQ(first->shown[i].rich_text_range, made->shown[i].rich_text_range) << i;
    EXPECT_EQ(first->shown[i].text, made->shown[i].text) << i;
  }
  EXPECT_EQ(kept.runs(markups), first);
  // Other markup, even of the same text, has runs of its own.
  auto other = std::make_shared<const RichTextMarkups>(markdown_to_rich_text("other text"));
  std::shared_ptr<const RichTextLayout::Runs> of_other = kept.runs(other);
  EXPECT_NE(of_other, first);
  EXPECT_EQ(of_other->ranges, RichTextLayout::text_runs(*other)->ranges);
  EXPECT_NE(kept.runs(markups), of_other);
  EXPECT_EQ(kept.runs(markups)->ranges, made->ranges);
}

}  // namespace
}  // namespace headless::rich_text

namespace headless::rich_text {
namespace {

TEST_F(ComponentWalk, MarkupNestedPastTheBoundBuildsATreeOfBoundedDepthWithItsText) {
  builders_.blockquote = block("quote");
  RichTextMarkups markups;
  const std::size_t nested = 5000;
  for (std::size_t i = 0; i < nested; ++i) markups.push_back(Tag{BlockquoteTag{}});
  markups.push_back(Text{{{0, 0}, {4, 4}}, std::nullopt});
  for (std::size_t i = 0; i < nested; ++i) markups.push_back(TagEnd{BlockquoteTagEnd{}});
  markups.push_back(Tag{ParagraphTag{}});
  markups.push_back(Text{{{5, 5}, {10, 10}}, std::nullopt});
  markups.push_back(TagEnd{ParagraphTagEnd{{10, 10}}});
  std::string tree = walk(std::move(markups), "deep after");

  std::string innermost = "quote[\"deep\"]";
  std::string expected = innermost;
  for (std::size_t i = 1; i < detail::kMaxComponentDepth; ++i) expected = "quote[" + expected + "]";
  EXPECT_EQ(tree, "root[" + expected + ", p[\"after\"]]");
}

}  // namespace
}  // namespace headless::rich_text
