/*
 * Checks the Velmor UI blocks at two levels. Most cases call a builder with the fixture's App and
 * read styles straight from the block's payload, with nothing laid out. The last two put Markdown
 * in markdown_, redraw the window and look at what came out: the clipboard after a click, or the
 * painted quads and paths. Many expected colours are read from the App's Theme rather than written
 * as numbers, so those checks follow the theme if its palette changes.
 */
#include "velmor-ui/components/rich_text/rich_text.h"

#include <gtest/gtest.h>

#include <cmath>

#include "dore/element/empty.h"
#include "headless/components/rich_text/xmarkdown/markdown.h"
#include "headless/test_support/overlay_window.h"
#include "syntax/syntax_manager/syntax_manager.h"
#include "velmor-ui/components/rich_text/code_block.h"
#include "xtypst/typst_manager/typst_manager.h"

namespace velmor_ui::rich_text {
namespace {

using headless::rich_text::CodeBlockTag;
using headless::rich_text::ColumnAlignment;
using headless::rich_text::TableCellTag;
using headless::rich_text::TableRowTag;
using headless::rich_text::TableTag;

// A window whose App holds a Velmor UI Theme of the built-in colour themes and a syntax manager,
// showing `markdown` as a Velmor UI rich text when one is set.
class VelmorRichText : public testing::Test {
 protected:
  // The render callback keeps `this` and reads markdown_ on each render, so a test sets the string
  // and then calls redraw. markdown_ is declared before w_ and is therefore already built if the
  // window renders during its own construction; swapping the two members would break that.
  VelmorRichText()
      : w_(
            [this](dore::Window&, dore::App&) {
              // The tests that only call builders leave markdown_ empty, and their window then
              // holds no rich text at all.
              if (markdown_.empty()) return dore::into_any_element(dore::Empty{});
              RichText text;
              text.inner.element_id = dore::ElementId::name(dore::SharedString::from_static("message"));
              text.inner.content = headless::rich_text::markdown_content(SharedString(markdown_));
              return dore::into_any_element(dore::div().size(600, 400).child(std::move(text)));
            },
            {dore::px(600), dore::px(400)}) {
    // The Theme is changed in place, not inserted, so the overlay window must already have put one
    // in the App. This is why the globals are set in the body, after w_ is built.
    app().global_mut<theme::Theme>().set_variant(theme::ThemeVariant::VelmorUI);
    syntax::SyntaxManager manager = syntax::new_syntax_manager();
    // The family name has to be read here, because the next statement moves the manager into the
    // App.
    w_.platform->fake_text_system().add_family(std::string(manager.font_family.view()));
    w_.app->insert_global(std::move(manager));
    xtypst::init(*w_.app);
  }

  dore::App& app() { return *w_.app; }
  // Looked up at each call, not stored, so a test that changes the global Theme sees the change
  // through these helpers.
  const theme::Theme& theme() { return theme::Theme::global(app()); }
  const theme::VelmorUIPolychromy& colours() { return theme().color_theme(); }
  dore::Hsla muted(std::size_t step) { return colours().muted_scale.solid.step(step); }
  template <typename T>
  T& payload(RichTextComponent& c) {
    T* p = std::get_if<T>(&c.payload());
    if (!p) ADD_FAILURE() << "another kind of block";
    return *p;
  }
  // Fits the blocks held as a Container: headings, blockquotes, paragraphs, images, display math
  // and the table's outer box. Rows, cells and code blocks have payload types of their own and go
  // through payload directly.
  const dore::StyleRefinement& style_of(RichTextComponent& c) {
    return payload<Container>(c).div.interactivity.styles.base_style;
  }

  std::string markdown_;
  headless::test::OverlayWindow w_;
};

TEST_F(VelmorRichText, HeadingsBlockquotesAndParagraphs) {
  // Indexed by level - 1: level 1 is 2 rem and level 6 is 0.875 rem. Weight and bottom margin are
  // the same at all six levels.
  const float rems[] = {2, 1.75f, 1.5f, 1.25f, 1, 0.875f};
  for (std::uint8_t level = 1; level <= 6; ++level) {
    SCOPED_TRACE(testing::Message() << "level " << int(level));
    RichTextComponent heading = heading_component(level, app());
    const dore::StyleRefinement& s = style_of(heading);
    EXPECT_EQ(s.text.font_size, dore::FixedLength::rems(rems[level - 1]));
    EXPECT_EQ(s.text.font_weight, dore::FontWeight{700});
    EXPECT_EQ(s.margin.bottom, dore::Length::rems(0.5f));
  }
  RichTextComponent quote = blockquote_component(app());
  EXPECT_EQ(style_of(quote).padding.left, dore::RelativeLength::rems(1));
  EXPECT_EQ(style_of(quote).border_widths.left, dore::FixedLength::pixels(2));
  EXPECT_EQ(style_of(quote).border_color, muted(6));
  RichTextComponent paragraph = paragraph_component(app());
  EXPECT_EQ(style_of(paragraph).text.overflow_wrap, dore::OverflowWrap::WrapBreakWord);
  paragraph.append_child(dore::into_any_element(dore::div()));
  EXPECT_EQ(payload<Container>(paragraph).div.children.size(), 1u) << "Velmor UI text keeps its children";
}

// A row draws its bottom line, and a cell its right line, just when another row or column follows.
// The table here has 3 rows and, from its two alignments, 2 columns, so rows 0 and 1 have a line
// and row 2 has none.
TEST_F(VelmorRichText, TableLinesStopBeforeTheLastRowAndColumn) {
  TableTag table{{ColumnAlignment::Center, ColumnAlignment::Left}, 3, {}};
  for (std::size_t row = 0; row < 3; ++row) {
    RichTextComponent r = table_row_component(TableRowTag{{}, row}, table, app());
    EXPECT_EQ(payload<TableBlock>(r).style.border_widths.bottom.has_value(), row < 2) << "row " << row;
  }
  struct Cell {
    std::size_t column;
    bool line;
    std::optional<ColumnAlignment> alignment;
  };
  // Column 0 is followed by column 1 and gets a line; column 1 is the last. Column 5 lies past the
  // two alignments and must come back with no line and no alignment, which shows that the lookup
  // is bounded.
  for (Cell c :
       {Cell{0, true, ColumnAlignment::Center}, Cell{1, false, ColumnAlignment::Left}, Cell{5, false, std::nullopt}}) {
    SCOPED_TRACE(testing::Message() << "column " << c.column);
    RichTextComponent cell = table_cell_component(TableCellTag{{}, 0, c.column}, table, app());
    const TableBlock& block = payload<TableBlock>(cell);
    EXPECT_EQ(block.style.border_widths.right.has_value(), c.line);
    // The colour is checked just for the cell that has a line; for the others the test says
    // nothing about it.
    if (c.line) {
      EXPECT_EQ(block.style.border_color, muted(6));
    }
    EXPECT_EQ(block.alignment, c.alignment);
    EXPECT_EQ(block.style.padding.left, dore::RelativeLength::pixels(8));
  }
  RichTextComponent head = table_head_component(app());
  EXPECT_EQ(payload<TableBlock>(head).part, TablePart::Row) << "the head's cells stand in a row";
  EXPECT_EQ(payload<TableBlock>(head).style.background, dore::Background(muted(3)));
  EXPECT_EQ(payload<TableBlock>(head).style.text.font_weight, dore::FontWeight{600});
  // The whole table is a plain Container, unlike its rows and cells, so style_of can read it.
  RichTextComponent outer = table_component(table, app());
  EXPECT_EQ(style_of(outer).border_color, muted(6));
  EXPECT_EQ(style_of(outer).corner_radii.top_left, dore::FixedLength::rems(0.25f));
}

// Two sets of styles are involved: the base that code_block_component writes into the unstyled
// block, with 6 px corners, and the frame, header and content that code_block_styles works out
// from the record and the Theme, with 16 px corners on the frame.
TEST_F(VelmorRichText, CodeBlockFramedFromTheActiveColourTheme) {
  CodeBlockTag tag;
  tag.syntax_name = SharedString("Python");
  RichTextComponent block = code_block_component(SharedString("print(1)"), tag, app());
  CodeBlockRecord& record = payload<CodeBlockRecord>(block);
  EXPECT_EQ(record.block.syntax, syntax::SyntaxName::Python);
  const dore::StyleRefinement& base = record.block.base.interactivity.styles.base_style;
  EXPECT_EQ(base.background, dore::Background(muted(3)));
  EXPECT_EQ(base.corner_radii.top_left, dore::FixedLength::pixels(6));
  EXPECT_EQ(base.text.white_space, dore::WhiteSpace::Nowrap);

  // A custom radius takes the factor 1 of radius step 6 whatever its length.
  record.radius = theme::Radius::custom_px(3);
  // The styles are computed from the record and the Theme passed in, so the test can change the
  // radius or the mode and call again without building a new block.
  CodeBlockStyles s = code_block_styles(record, theme());
  EXPECT_EQ(s.frame.corner_radii.bottom_right, dore::FixedLength::pixels(16));
  EXPECT_EQ(s.frame.corner_superellipse, 0.5f);
  EXPECT_EQ(s.frame.border_widths.left, dore::FixedLength::pixels(1));
  EXPECT_EQ(s.frame.border_color, colours().variant_border_color(theme::ColorVariant::Muted));
  EXPECT_EQ(s.header.border_color, colours().border);
  EXPECT_FALSE(s.header.corner_radii.top_left);
  EXPECT_EQ(s.header.padding.right, dore::RelativeLength::pixels(16));
  EXPECT_EQ(s.content.background, dore::Background(colours().soft_color(theme::ColorVariant::Muted)));
  // The content wraps normally although the block's own base, checked above, is set to Nowrap.
  EXPECT_EQ(s.content.text.white_space, dore::WhiteSpace::Normal);

  record.radius = theme::Radius::of(theme::RadiusKind::Full);
  // Full is held to a finite length, not to an exact one. The assertion comes first because the
  // next line reads through the optional.
  ASSERT_TRUE(code_block_styles(record, theme()).frame.corner_radii.top_left);
  EXPECT_TRUE(std::isfinite(code_block_styles(record, theme()).frame.corner_radii.top_left->value));

  // In Dark the frame takes its colours from the dark colour theme.
  app().global_mut<theme::Theme>().set_mode(theme::ThemeMode::Dark);
  // The light styles in `s` are a separate value, so they survive the mode switch and can be
  // compared below. That last comparison shows that the two modes differ, so the background check
  // could not pass with light colours.
  CodeBlockStyles dark = code_block_styles(record, theme());
  EXPECT_EQ(dark.header.border_color, theme().dark_color_theme.border);
  EXPECT_EQ(dark.content.background, dore::Background(theme().dark_color_theme.soft_color(theme::ColorVariant::Muted)));
  EXPECT_NE(dark.content.background, s.content.background);
}

TEST_F(VelmorRichText, LinksStrongMathAndImages) {
  dore::TextStyleRefinement link = link_span_style(app());
  EXPECT_EQ(link.color, colours().primary_scale.alpha.step(11));
  ASSERT_TRUE(link.underline);
  // The underline is a blend of two translucent steps, the primary scale's 5 and the muted scale's
  // 6, and so differs from the text colour of step 11.
  EXPECT_EQ(link.underline->color,
            dore::hsla_blend(colours().primary_scale.alpha.step(5), colours().muted_scale.alpha.step(6)));
  EXPECT_EQ(link.underline->thickness, dore::Pixels{1});
  EXPECT_EQ(strong_span_style(app()).font_weight, dore::FontWeight{700});

  RichTextComponent display = display_math_component(SharedString("x^2"), app());
  EXPECT_EQ(style_of(display).justify_content, dore::AlignContent::Center);
  EXPECT_EQ(style_of(display).padding.top, dore::RelativeLength::rems(1));
  // The builder itself puts in this one child. The count must still be 1 after the append below,
  // whereas the paragraph in the first test goes from 0 to 1.
  EXPECT_EQ(payload<Container>(display).div.children.size(), 1u);
  display.append_child(dore::into_any_element(dore::div()));
  EXPECT_EQ(payload<Container>(display).div.children.size(), 1u) << "math drops its source text";

  RichTextComponent image = image_component(headless::rich_text::RichTextMarkup{}, app());
  // The markup is empty, so the 200 to 400 px width limits do not depend on the image's content.
  EXPECT_EQ(style_of(image).min_size.width, dore::Length::pixels(200));
  EXPECT_EQ(style_of(image).max_size.width, dore::Length::pixels(400));
}

// The user clicks the "Copy" button of a code block in a message: the clipboard holds exactly the
// code, without the fence's last line feed.
TEST_F(VelmorRichText, CopyWritesExactlyTheCodeText) {
  markdown_ = "```\nfirst block\n```\n";
  w_.redraw();
  // Drawing alone must leave the clipboard empty; otherwise the text found after the click would
  // prove nothing. In the 600 px window the header's padding ends near x = 584, so a click at 576
  // lands about 8 px inside the button.
  ASSERT_FALSE(app().read_from_clipboard());
  // The button sits at the right end of the header, inside its 16 px padding.
  w_.click(576, 20);
  std::optional<dore::ClipboardItem> item = app().read_from_clipboard();
  ASSERT_TRUE(item);
  EXPECT_EQ(item->text(), "first block");
}

// A message of every kind the Velmor UI builders draw lays out and paints: the blockquote's and
// the table's muted step 6 lines, the code block's frame, and the formulas beside the text.
TEST_F(VelmorRichText, AMixedMessageIsDrawnWithTheVelmorLook) {
  markdown_ =
      "## Title\n\n> quoted\n\n| a | b |\n|---|---|\n| 1 | 2 |\n\n"
      "Some **bold** and `code` with [a link](https://example.com) and $x^2$.\n\n"
      "$$\\sqrt{2}$$\n\n```rust\nlet x = 1;\n```\n";
  w_.redraw();
  bool quote_line = false, table_line = false, frame = false;
  // The blockquote and the table share the muted step 6 colour, so the border width tells them
  // apart: 2 px on the left for the quote, 1 px on top for the table. The frame is recognised by
  // its border colour together with its 16 px corner.
  for (const dore::Quad& quad : w_.window->rendered_frame().scene.quads()) {
    if (quad.border_color == muted(6) && quad.border_widths.left.value == 2) quote_line = true;
    if (quad.border_color == muted(6) && quad.border_widths.top.value == 1) table_line = true;
    if (quad.border_color == colours().variant_border_color(theme::ColorVariant::Muted) &&
        quad.corner_radii.top_left.value == 16)
      frame = true;
  }
  EXPECT_TRUE(quote_line);
  EXPECT_TRUE(table_line);
  EXPECT_TRUE(frame);
  // Formulas are painted as paths, which the loop over quads cannot see.
  EXPECT_FALSE(w_.window->rendered_frame().scene.paths().empty()) << "the formulas are drawn";
}

}  // namespace
}  // namespace velmor_ui::rich_text
