/*
 * Tests the Brennet rich-text builders at two levels. Most tests call a builder or a style
 * function directly and compare the record or refinement it returns; the later ones set markdown_,
 * redraw the fixture's window and inspect the painted quads, sprites and paths, or the clipboard.
 * The window's closure reads markdown_ when it draws, so a test has to set the text before it
 * calls redraw. Builders take the App and find the Theme there, which is why a change of mode
 * shows only in styles asked for afterwards.
 */
#include "brennet/components/rich_text/rich_text.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>

#include "brennet/components/rich_text/code_block.h"
#include "dore/element/empty.h"
#include "dore/image/asset_source.h"
#include "headless/components/rich_text/xmarkdown/markdown.h"
#include "headless/components/xhelper/style_list.h"
#include "headless/test_support/overlay_window.h"
#include "headless/test_support/scale_colours.h"
#include "radix-icons/asset_manager/asset_manager.h"
#include "syntax/syntax_manager/syntax_manager.h"
#include "xtypst/typst_manager/typst_manager.h"

namespace brennet::rich_text {
namespace {

using headless::rich_text::CodeBlockTag;
using headless::rich_text::ColumnAlignment;
using headless::rich_text::TableCellTag;
using headless::rich_text::TableRowTag;
using headless::rich_text::TableTag;
using headless::test::alpha;
using headless::test::solid;

// A window whose App holds the start-up Theme (Brennet, Indigo, Cyan and Slate, Light) and a
// syntax manager, showing `markdown` as a Brennet rich text when one is set.
class BrennetRichText : public testing::Test {
 protected:
  // The closure keeps this rather than a copy of the text, so one window can show whatever
  // markdown_ holds at the next draw. The globals are put in place in the body, after w_ exists,
  // because they live in the App that w_ owns.
  BrennetRichText()
      : w_(
            [this](dore::Window&, dore::App&) {
              // Tests that only call builders leave the text empty and lay out no rich text.
              // Should the window draw while it is being constructed, it also ends here, before
              // the syntax manager and xtypst are set up.
              if (markdown_.empty()) return dore::into_any_element(dore::Empty{});
              RichText text;
              text.inner.element_id = dore::ElementId::name(dore::SharedString::from_static("message"));
              text.inner.content = headless::rich_text::markdown_content(SharedString(markdown_));
              return dore::into_any_element(dore::div().size(600, 400).child(std::move(text)));
            },
            {dore::px(600), dore::px(400)}) {
    syntax::SyntaxManager manager = syntax::new_syntax_manager();
    // The family name has to be read before the next line moves the manager into the App.
    // Registering it lets the fake text system know the font that code is drawn in.
    w_.platform->fake_text_system().add_family(std::string(manager.font_family.view()));
    w_.app->insert_global(std::move(manager));
    xtypst::init(*w_.app);
  }

  dore::App& app() { return *w_.app; }
  const theme::Theme& theme() { return theme::Theme::global(app()); }
  // Changes the Theme inside the App, so the reference that theme() gives shows the new mode,
  // while refinements already returned are values and keep their old colours.
  void set_dark() { app().global_mut<theme::Theme>().set_mode(theme::ThemeMode::Dark); }
  // T has to be the alternative that the block holds. The reference points into c, so the tests
  // keep the component in a named local for as long as they use the record.
  template <typename T>
  T& payload(RichTextComponent& c) {
    T* p = std::get_if<T>(&c.payload());
    if (!p) ADD_FAILURE() << "another kind of block";
    return *p;
  }

  // Declared before w_, whose closure reads it: members are constructed in this order and
  // destroyed in reverse, so the string exists for the window's whole life.
  std::string markdown_;
  headless::test::OverlayWindow w_;
};

TEST_F(BrennetRichText, HeadingsAreBoldInTheirLevelsSizeAndAnOwnStyleWins) {
  struct Case {
    std::uint8_t level, size_byte;
    float font, line;
  };
  // Two neighbouring levels share a size, and the byte counts from zero: levels 1 and 2 carry byte
  // 4, which resolves to 20 / 28, levels 3 and 4 byte 3, and levels 5 and 6 byte 2, which is 16 /
  // 24.
  for (Case c : {Case{1, 4, 20, 28}, Case{2, 4, 20, 28}, Case{3, 3, 18, 26}, Case{4, 3, 18, 26}, Case{5, 2, 16, 24},
                 Case{6, 2, 16, 24}}) {
    SCOPED_TRACE(testing::Message() << "level " << int(c.level));
    RichTextComponent heading = heading_component(c.level, app());
    Typography& record = payload<RichTextComponent::TypographyBlock>(heading).record;
    EXPECT_EQ(record.size, c.size_byte);
    EXPECT_EQ(record.level, c.level);
    dore::StyleRefinement s = typography_style(record, theme());
    EXPECT_EQ(s.text.font_size, dore::FixedLength::pixels(c.font));
    EXPECT_EQ(s.text.line_height, dore::RelativeLength::pixels(c.line));
    EXPECT_EQ(s.text.font_weight, dore::FontWeight{700});
    EXPECT_EQ(s.text.color, alpha("Indigo", 11));
  }
  // A level 2 heading would be 20 px. The record's own style is applied after the typography, so
  // its 30 px is what remains.
  RichTextComponent heading = heading_component(2, app());
  Typography& record = payload<RichTextComponent::TypographyBlock>(heading).record;
  record.style.text.font_size = dore::FixedLength::pixels(30);
  EXPECT_EQ(typography_style(record, theme()).text.font_size, dore::FixedLength::pixels(30));
}

TEST_F(BrennetRichText, BlockquoteBorderAndPaddingFollowTheRemWithThePaddingCapped) {
  struct Case {
    float rem, border, padding;
  };
  RichTextComponent quote = blockquote_component(app());
  const Typography& record = payload<RichTextComponent::TypographyBlock>(quote).record;
  // A quote starts with no weight and no size of its own, and blockquote_style then leaves the
  // font size unset, as the last check in the loop confirms.
  EXPECT_EQ(record.weight, typography::kNoFontWeight);
  EXPECT_EQ(record.size, typography::kNoTextSize);
  // The border is a quarter of the rem here: 4, 10 and 16. Half a rem of padding gives 8, 20 and
  // 32: the first is raised to 12 by spacing step 3, the second stands, and the third is cut to 24
  // by spacing step 5.
  for (Case c : {Case{16, 4, 12}, Case{40, 10, 20}, Case{64, 16, 24}}) {
    SCOPED_TRACE(testing::Message() << "rem " << c.rem);
    dore::StyleRefinement s = blockquote_style(record, theme(), dore::px(c.rem));
    EXPECT_EQ(s.border_widths.left, dore::FixedLength::pixels(c.border));
    EXPECT_EQ(s.padding.left, dore::RelativeLength::pixels(c.padding));
    EXPECT_EQ(s.border_color, alpha("Indigo", 6));
    EXPECT_EQ(s.text.color, alpha("Indigo", 11));
    EXPECT_FALSE(s.text.font_size);
  }
}

TEST_F(BrennetRichText, CodeBlockFrameHeaderAndContentFromTheScale) {
  CodeBlockTag tag;
  // A default tag names no language, and the record keeps its default radius and muted colour
  // role, so the values below come from the Theme alone.
  RichTextComponent block = code_block_component(SharedString("fn main() {}"), tag, app());
  CodeBlockRecord& record = payload<CodeBlockRecord>(block);
  CodeBlockStyles s = code_block_styles(record, theme());
  // The Theme's Medium radius on radius step 3, and the muted (Slate) scale.
  dore::FixedLength r = dore::FixedLength::pixels(6);
  EXPECT_EQ(s.frame.corner_radii.top_left, r);
  EXPECT_EQ(s.frame.text.font_size, dore::FixedLength::rems(0.875f));
  EXPECT_EQ(s.frame.text.color, alpha("Indigo", 11));
  EXPECT_EQ(s.frame.box_shadow, (std::vector<dore::BoxShadow>{dore::BoxShadow{
                                    dore::px(0), alpha("Slate", 5), true, {dore::px(0), dore::px(0)}, dore::px(1)}}));
  // The header has only its top corners rounded and the content only its bottom ones, both with
  // the frame's 6 px, so the two stacked parts follow the frame's outline and meet in a straight
  // line.
  EXPECT_EQ(s.header.border_widths.bottom, dore::FixedLength::pixels(1));
  EXPECT_EQ(s.header.border_color, alpha("Slate", 5));
  EXPECT_EQ(s.header.corner_radii.top_right, r);
  EXPECT_FALSE(s.header.corner_radii.bottom_left);
  EXPECT_EQ(s.header.padding.top, dore::RelativeLength::pixels(8));
  EXPECT_EQ(s.header.padding.left, dore::RelativeLength::pixels(16));
  EXPECT_EQ(s.content.background, dore::Background(alpha("Slate", 2)));
  EXPECT_EQ(s.content.text.white_space, dore::WhiteSpace::Normal);
  EXPECT_EQ(s.content.corner_radii.bottom_left, r);
  EXPECT_FALSE(s.content.corner_radii.top_left);

  // An accent takes the place of the colour role's scale; a fully round frame stays finite.
  record.accent = theme::AccentColor::Ruby;
  // Both changes go into the same record, and the styles are computed again from it; s still holds
  // the values from before.
  record.radius = theme::Radius::of(theme::RadiusKind::Full);
  CodeBlockStyles ruby = code_block_styles(record, theme());
  EXPECT_EQ(ruby.header.border_color, alpha("Ruby", 5));
  // Asserted rather than expected, because the next line dereferences the optional.
  ASSERT_TRUE(ruby.frame.corner_radii.top_left);
  EXPECT_TRUE(std::isfinite(ruby.frame.corner_radii.top_left->value));
}

TEST_F(BrennetRichText, CodeBlocksFindTheirLanguageInAnyCaseAndKeepSeparateState) {
  CodeBlockTag rust;
  rust.syntax_name = SharedString("RUST");
  CodeBlockTag unknown;
  unknown.syntax_name = SharedString("klingon");
  // This block gets a text offset of its own, so that the ids compared below belong to blocks at
  // two different places in a message.
  unknown.rich_text_ix.rich_text_utf8_ix = 40;
  RichTextComponent a = code_block_component(SharedString("x"), rust, app());
  RichTextComponent b = code_block_component(SharedString("y"), unknown, app());
  RichTextComponent c = code_block_component(SharedString("z"), CodeBlockTag{}, app());
  EXPECT_EQ(payload<CodeBlockRecord>(a).block.syntax, syntax::SyntaxName::Rust);
  // An unknown language is no error: the block is built with no syntax, just like the one whose
  // tag names none.
  EXPECT_EQ(payload<CodeBlockRecord>(b).block.syntax, std::nullopt);
  EXPECT_EQ(payload<CodeBlockRecord>(c).block.syntax, std::nullopt);
  const dore::Div& base = payload<CodeBlockRecord>(a).block.base;
  EXPECT_NE(base.interactivity.element_id, payload<CodeBlockRecord>(b).block.base.interactivity.element_id);
  const dore::StyleRefinement& style = base.interactivity.styles.base_style;
  // These settings are on the unstyled block itself, which does not wrap and hides what runs over
  // sideways; the normal white space checked in the test before belongs to the content style.
  EXPECT_EQ(style.text.white_space, dore::WhiteSpace::Nowrap);
  EXPECT_EQ(style.overflow.x, dore::Overflow::Hidden);
  EXPECT_EQ(style.margin.bottom, dore::Length::rems(1));
}

TEST_F(BrennetRichText, TableLinesStopBeforeTheLastRowAndColumn) {
  // Two alignments make two columns, and the 2 after them makes row 1 the last row.
  TableTag table{{ColumnAlignment::Left, ColumnAlignment::Right}, 2, {}};
  struct Row {
    std::size_t row;
    bool line;
  };
  // A line belongs under a row only when another row follows: row 0 has one, row 1 has none.
  for (Row r : {Row{0, true}, Row{1, false}}) {
    RichTextComponent row = table_row_component(TableRowTag{{}, r.row}, table, app());
    const TableBlock& block = payload<TableBlock>(row);
    EXPECT_EQ(block.style.border_widths.bottom.has_value(), r.line) << "row " << r.row;
  }
  struct Cell {
    std::size_t column;
    bool line;
    std::optional<ColumnAlignment> alignment;
  };
  // Column 0 has a neighbour to its right and gets a line; column 1 is the last and gets none.
  // Column 2 lies beyond the alignments: it must come out with no alignment and no line, while the
  // column count stays 2.
  for (Cell c :
       {Cell{0, true, ColumnAlignment::Left}, Cell{1, false, ColumnAlignment::Right}, Cell{2, false, std::nullopt}}) {
    SCOPED_TRACE(testing::Message() << "column " << c.column);
    RichTextComponent cell = table_cell_component(TableCellTag{{}, 0, c.column}, table, app());
    const TableBlock& block = payload<TableBlock>(cell);
    EXPECT_EQ(block.style.border_widths.right.has_value(), c.line);
    EXPECT_EQ(block.alignment, c.alignment);
    EXPECT_EQ(block.column_count, 2u);
    EXPECT_EQ(block.style.padding.top, dore::RelativeLength::pixels(8));
  }
  // With one row and one column the first is also the last, so neither line is drawn. This pins
  // the lower edge of the comparison with the count.
  TableTag single{{ColumnAlignment::None}, 1, {}};
  RichTextComponent only = table_cell_component(TableCellTag{}, single, app());
  EXPECT_FALSE(payload<TableBlock>(only).style.border_widths.right);
  RichTextComponent last = table_row_component(TableRowTag{}, single, app());
  EXPECT_FALSE(payload<TableBlock>(last).style.border_widths.bottom);

  RichTextComponent outer = table_component(table, app());
  EXPECT_EQ(payload<TableBlock>(outer).style.border_color, solid("Slate", 3));
  RichTextComponent head = table_head_component(app());
  EXPECT_EQ(payload<TableBlock>(head).style.background, dore::Background(solid("Slate", 2)));
  EXPECT_EQ(payload<TableBlock>(head).style.text.font_weight, dore::FontWeight{600});
}

TEST_F(BrennetRichText, SpanStylesFollowTheModesScales) {
  dore::TextStyleRefinement code = code_span_style(SharedString("x"), app());
  EXPECT_EQ(code.color, alpha("Slate", 11));
  EXPECT_EQ(code.background_color, alpha("Slate", 3));
  EXPECT_EQ(link_span_style(app()).color, alpha("Indigo", 11));
  EXPECT_EQ(emphasis_span_style(app()).font_style, dore::FontStyle::Italic);
  EXPECT_EQ(strong_span_style(app()).font_weight, dore::FontWeight{700});
  EXPECT_EQ(strikethrough_span_style(app()).strikethrough, (dore::StrikethroughStyle{dore::Pixels{1}, std::nullopt}));
  // The same call is made again after the switch: the steps stay 11 and 3, and only the mode of
  // the Slate scale differs.
  set_dark();
  dore::TextStyleRefinement dark = code_span_style(SharedString("x"), app());
  EXPECT_EQ(dark.color, alpha("Slate", 11, headless::test::Mode::Dark));
  EXPECT_EQ(dark.background_color, alpha("Slate", 3, headless::test::Mode::Dark));
}

// Three outcomes are told apart: the root is replaced even though the caller set one, the caller's
// heading survives, and empty builders are filled, apart from the three checked at the end.
TEST_F(BrennetRichText, CompletingReplacesTheRootAndFillsOnlyWhatTheCallerLeftEmpty) {
  Builders builders;
  bool own_root = false;
  // The flag is raised only if this closure runs, so it shows that the root called below is
  // another one.
  builders.root = [&](dore::App&) {
    own_root = true;
    return RichTextComponent::root(dore::div());
  };
  builders.heading = [](std::uint8_t, dore::App&) {
    return RichTextComponent::container(ContainerKind::Div, dore::div());
  };
  complete_builders(builders);
  RichTextComponent root = builders.root(app());
  EXPECT_FALSE(own_root);
  // plain_div gives null for kinds without a plain container, and the lines below dereference it,
  // so the test stops here if the root is of such a kind.
  ASSERT_NE(root.plain_div(), nullptr);
  EXPECT_EQ(root.plain_div()->interactivity.styles.base_style.gap.width, dore::RelativeLength::rems(1));
  EXPECT_EQ(root.plain_div()->interactivity.styles.base_style.flex_direction, dore::FlexDirection::Column);
  RichTextComponent heading = builders.heading(1, app());
  EXPECT_TRUE(std::holds_alternative<Container>(heading.payload())) << "the caller's heading is kept";
  EXPECT_TRUE(builders.code_block && builders.table_cell && builders.inline_math && builders.link_style &&
              builders.list && builders.list_item);
  // These stay empty after completion, so code that calls them has to test them first.
  EXPECT_FALSE(builders.paragraph || builders.video || builders.embed);
}

// One kind stands for each group: append_child discards the element given to an image container,
// but adds it to the children in a quote's typography record.
TEST_F(BrennetRichText, LeafBlocksDropChildrenAndTheOthersKeepThem) {
  RichTextComponent image = image_component(headless::rich_text::RichTextMarkup{}, app());
  image.append_child(dore::into_any_element(dore::div()));
  EXPECT_TRUE(payload<Container>(image).div.children.empty());
  RichTextComponent quote = blockquote_component(app());
  quote.append_child(dore::into_any_element(dore::div()));
  EXPECT_EQ(payload<RichTextComponent::TypographyBlock>(quote).record.children.size(), 1u);
}

// The user clicks the "Copy" button in the header of a code block in a message: the clipboard
// holds exactly the code, without the fence's last line feed, and the button stays as it was.
TEST_F(BrennetRichText, CopyWritesExactlyTheCodeText) {
  // The rich text is drawn 600 px wide. Less 16 px of padding, the 16 px button reaches from x 568
  // to 584, so the click at 576 meets its middle.
  markdown_ = "```rust\nfn main() {\n    println!(\"hi\");\n}\n```\n";
  w_.redraw();
  // The clipboard has to be empty before the click, or text found afterwards would not prove that
  // the button wrote it.
  ASSERT_FALSE(app().read_from_clipboard());
  // The 16 px button sits at the right end of the header, inside its 16 px padding.
  w_.click(576, 20);
  std::optional<dore::ClipboardItem> item = app().read_from_clipboard();
  ASSERT_TRUE(item);
  EXPECT_EQ(item->text(), "fn main() {\n    println!(\"hi\");\n}");
}

// The code block's Copy button shows its icon, 16 px square.
TEST_F(BrennetRichText, TheCopyButtonShowsItsIcon) {
  // The icons come from the App's asset source, so it is set before the redraw that draws the
  // button.
  app().set_asset_source(std::make_shared<dore::EmbeddedAssets>(radix_icons::radix_icon_assets()));
  markdown_ = "```rust\nfn main() {}\n```\n";
  w_.redraw();
  // The glyphs of the text are sprites too: the icon is the one at the header's right end.
  bool icon = false;
  // Position and exact size together pick out the icon: the short code starts at the left, so its
  // glyphs fail the test for x above 500.
  for (const auto& sprite : w_.window->rendered_frame().scene.monochrome_sprites()) {
    const auto& b = sprite.bounds;
    if (b.origin.x.value > 500 && b.origin.y.value < 40 && b.size.width.value == 16.0f && b.size.height.value == 16.0f)
      icon = true;
  }
  EXPECT_TRUE(icon);
}

// A message of every kind the Brennet builders draw lays out and paints: the blockquote with its
// accent line, the table in gray 3 lines, and the formulas beside the text.
TEST_F(BrennetRichText, AMixedMessageIsDrawnWithTheBrennetLook) {
  markdown_ =
      "# Title\n\n> quoted\n\n| a | b |\n|---|:-:|\n| 1 | 2 |\n| 3 | 4 |\n\n"
      "Some **bold**, *slanted*, ~~struck~~ and `code` with [a link](https://example.com) and $x^2$.\n\n"
      "$$\\frac{a}{b}$$\n\n<div class=\"note\">inside</div>\n";
  w_.redraw();
  // The scene is a flat list of quads with no link back to the blocks, so each block is recognised
  // by its border's colour and width. The 4 px is the quote's border at a rem of 16.
  bool quote_line = false, table_line = false;
  for (const dore::Quad& quad : w_.window->rendered_frame().scene.quads()) {
    if (quad.border_color == alpha("Indigo", 6) && quad.border_widths.left.value == 4) quote_line = true;
    if (quad.border_color == solid("Slate", 3) && quad.border_widths.top.value == 1) table_line = true;
  }
  EXPECT_TRUE(quote_line);
  EXPECT_TRUE(table_line);
  // Typeset formulas are painted as outline paths, not as glyph sprites, so an empty list would
  // mean that neither x^2 nor the fraction was drawn.
  EXPECT_FALSE(w_.window->rendered_frame().scene.paths().empty()) << "the formulas are drawn";
}

}  // namespace
}  // namespace brennet::rich_text

namespace brennet::rich_text {
namespace {

// A formula that cannot be typeset shows its source between its delimiters, in the code font and
// the muted (Slate) text colour, and takes its room in the line; one that typesets shows none.
TEST_F(BrennetRichText, AFormulaThatCannotBeTypesetShowsItsSource) {
  // Counts glyphs by colour alone. The words around the formulas are in another colour, so the
  // total covers just the formula sources.
  auto muted_glyphs = [&] {
    std::size_t count = 0;
    for (const auto& sprite : w_.window->rendered_frame().scene.monochrome_sprites()) {
      if (sprite.color == solid("Slate", 11)) ++count;
    }
    return count;
  };
  // The first formula typesets and must add nothing to the count; the other two do not. Neither
  // failing source contains a space, so each of its characters is one glyph: 9 inline and 8 in the
  // display formula, 17 in all.
  markdown_ = "a $x^2$ and $\\foo{x}$ b\n\n$$\\bar$$\n";
  w_.redraw();
  // "$\\foo{x}$" and "$$\\bar$$", glyph by glyph; x^2 is typeset, as outline paths.
  EXPECT_EQ(muted_glyphs(), 9u + 8u);
}

// The source of a formula stands in its line whole, as the formula would: not a word a line.
TEST_F(BrennetRichText, TheSourceOfAFormulaStaysOnOneLine) {
  // The source has two spaces where a line could break, and the window is wide enough for all of
  // it.
  markdown_ = "a $\\foo{x} y z$ b\n";
  w_.redraw();
  std::set<float> rows;
  for (const auto& sprite : w_.window->rendered_frame().scene.monochrome_sprites()) {
    if (sprite.color == solid("Slate", 11)) rows.insert(sprite.bounds.origin.y.value);
  }
  // A break would add a second vertical position to the set. Exactly one also rules out that no
  // muted glyph was drawn at all.
  EXPECT_EQ(rows.size(), 1u);
}

}  // namespace
}  // namespace brennet::rich_text
