/*
 * Supplies the functions that turn markup items into Brennet blocks and text spans into text
 * styles; complete_builders puts their addresses into the table a rich text lays out with. Block
 * builders return a RichTextComponent holding a record, a table part, a list or a ready div, and
 * the children of the item are appended to it afterwards. Headings, blockquotes and code blocks
 * carry only a record, whose theme colours are resolved when the component renders. Tables, rules,
 * task markers and most span styles read the global theme at the call.
 */
#include "brennet/components/rich_text/rich_text_builders.h"

#include "brennet/components/checkbox/checkbox.h"
#include "brennet/components/typography/inline_styles.h"
#include "dore/img/img.h"
#include "headless/components/rich_text/math_block/math_block.h"
#include "headless/components/rich_text/rich_text_markup/rich_text_list.h"
#include "syntax/syntax_manager/syntax_name.h"
#include "theme/theme/theme.h"

namespace brennet::rich_text {
namespace {

using headless::rich_text::TableTag;

// Only data() is passed on below, which drops the length, so this has to stay a string literal
// with its terminating zero and static lifetime.
constexpr std::string_view kCodeBlockId = "brennet::components::rich_text::rich_text_builders::code_block";

const theme::Theme& theme_of(dore::App& app) { return theme::Theme::global(app); }

// The table's frame, head line, row lines and column lines all take their colour from here, so
// they match.
dore::Hsla table_line(const theme::Theme& theme) { return theme.palette.gray_scale().steps.step(3); }

// The unset alignment and the zero column count are fillers: rendering reads those two fields for
// cells only, and table_cell_component builds its block itself.
RichTextComponent table_block(TablePart part, dore::StyleRefinement style) {
  return RichTextComponent(TableBlock{part, std::move(style), std::nullopt, 0, {}});
}

}  // namespace

RichTextComponent root_component(dore::App&) {
  dore::StyleRefinement style;
  style.display = dore::Display::Flex;
  style.flex_direction = dore::FlexDirection::Column;
  style.gap = {dore::RelativeLength::rems(1), dore::RelativeLength::rems(1)};
  return RichTextComponent::root(dore::Div(std::move(style)));
}

// The record starts empty; the quoted content arrives later through append_child, which stores it
// in the record's children.
RichTextComponent blockquote_component(dore::App&) {
  return RichTextComponent::typography(RichTextComponent::TypographyKind::Blockquote, Typography{});
}

// Every byte value gets a size: level 0 falls in with 1 and 2, and anything above 6 with 5 and 6.
std::uint8_t heading_size(std::uint8_t level) {
  if (level <= 2) return 4;
  if (level <= 4) return 3;
  return 2;
}

RichTextComponent heading_component(std::uint8_t level, dore::App&) {
  Typography record;
  record.weight = 3;  // bold
  record.size = heading_size(level);
  record.level = level;
  return RichTextComponent::typography(RichTextComponent::TypographyKind::Heading, std::move(record));
}

RichTextComponent code_block_component(SharedString code, const headless::rich_text::CodeBlockTag& tag, dore::App&) {
  // The view borrows the tag's text and is needed only for the lookup two lines down. A fence
  // without a language passes on an empty optional.
  std::optional<std::string_view> language;
  if (tag.syntax_name) language = tag.syntax_name->view();
  headless::code_block::CodeBlock block(std::move(code), syntax::syntax_name_from_optional_str(language));
  block.span_layout = tag.span_layout;
  dore::StyleRefinement base;
  base.text.white_space = dore::WhiteSpace::Nowrap;
  base.overflow = {dore::Overflow::Hidden, dore::Overflow::Hidden};
  base.margin.bottom = dore::Length::rems(1);
  // The number in the id is the block's place in the rich text, so text inserted ahead of a block
  // changes its id, and its element state doesn't carry over.
  block.base = dore::Div(std::move(base))
                   .element_id(dore::ElementId::named_integer(dore::SharedString::from_static(kCodeBlockId.data()),
                                                              tag.rich_text_ix.rich_text_utf8_ix));
  return RichTextComponent(CodeBlockRecord{std::move(block)});
}

RichTextComponent image_component(const headless::rich_text::RichTextMarkup& markup, dore::App&) {
  dore::Div container = dore::div();
  // Markup that is no tag, or a tag that is no image, leaves the container empty. For an image tag
  // the style must be set, as it is dereferenced below.
  const auto* tag = std::get_if<headless::rich_text::Tag>(&markup);
  const auto* image = tag ? headless::rich_text::item_if<headless::rich_text::ImageTag>(tag->tag) : nullptr;
  if (image) {
    container = std::move(container).child(
        dore::img(dore::ImageOrigin::resource(dore::Resource::from_text(image->url.view()))).style(*image->style));
  }
  // The kind has an effect beyond its name: append_child drops children offered to an Image, Math
  // or Rule container, so nothing nested in the item is drawn beside the picture.
  return RichTextComponent::container(ContainerKind::Image, std::move(container));
}

RichTextComponent display_math_component(SharedString math, dore::App& app) {
  return RichTextComponent::container(
      ContainerKind::Math, headless::rich_text::display_math_block(std::move(math), {.centred = false}, app));
}

RichTextComponent inline_math_component(SharedString math, dore::App& app) {
  return RichTextComponent::container(ContainerKind::Math,
                                      headless::rich_text::inline_math_block(std::move(math), app));
}

RichTextComponent list_component(const headless::rich_text::ListTag& tag, dore::App&) {
  return RichTextComponent(ListBlock{headless::rich_text::rich_text_list(tag)});
}

RichTextComponent list_item_component(dore::App&) {
  // The item uses the Div kind because append_child lets children into that kind; its content
  // would be dropped otherwise.
  return RichTextComponent::container(ContainerKind::Div, headless::rich_text::rich_text_list_item());
}

RichTextComponent div_component(const headless::rich_text::DivTag& tag, dore::App&) {
  return RichTextComponent::container(ContainerKind::Div, dore::Div(*tag.style));
}

RichTextComponent table_component(const TableTag&, dore::App& app) {
  dore::StyleRefinement style;
  style.border_widths = {dore::FixedLength::pixels(1), dore::FixedLength::pixels(1), dore::FixedLength::pixels(1),
                         dore::FixedLength::pixels(1)};
  // With a 16 px rem the corners come to 4 px and the text below to 14 px.
  dore::FixedLength corner = dore::FixedLength::rems(0.25f);
  style.corner_radii = {corner, corner, corner, corner};
  style.border_color = table_line(theme_of(app));
  style.text.font_size = dore::FixedLength::rems(0.875f);
  return table_block(TablePart::Table, std::move(style));
}

RichTextComponent table_head_component(dore::App& app) {
  const theme::Theme& theme = theme_of(app);
  dore::StyleRefinement style;
  style.background = dore::Background{theme.palette.gray_scale().steps.step(2)};
  style.border_widths.bottom = dore::FixedLength::pixels(1);
  style.border_color = table_line(theme);
  style.text.font_weight = dore::FontWeight{600};
  return table_block(TablePart::Head, std::move(style));
}

RichTextComponent table_row_component(const headless::rich_text::TableRowTag& row, const TableTag& table,
                                      dore::App& app) {
  dore::StyleRefinement style;
  // Adding 1 on the left avoids taking 1 from a row count of 0, which would wrap around if the
  // count is unsigned. With a row_count of 3, rows 0 and 1 get a line, and row 2 leaves the edge
  // to the table's own border.
  if (row.row_ix + 1 < table.row_count) {
    style.border_widths.bottom = dore::FixedLength::pixels(1);
    style.border_color = table_line(theme_of(app));
  }
  return table_block(TablePart::Row, std::move(style));
}

RichTextComponent table_cell_component(const headless::rich_text::TableCellTag& cell, const TableTag& table,
                                       dore::App& app) {
  const theme::Theme& theme = theme_of(app);
  dore::StyleRefinement style;
  // The spacing array counts from 0, so index 1 is step 2.
  dore::RelativeLength pad = dore::RelativeLength::pixels(theme.spacing[1].value);
  style.padding = {pad, pad, pad, pad};
  // The alignments also give the number of columns. With three of them, cells 0 and 1 get a right
  // line, cell 2 leaves the edge to the table's border, and a cell 3 gets neither line nor
  // alignment.
  const std::size_t columns = table.column_alignments.size();
  if (cell.column_ix + 1 < columns) {
    style.border_widths.right = dore::FixedLength::pixels(1);
    style.border_color = table_line(theme);
  }
  TableBlock block{TablePart::Cell, std::move(style), std::nullopt, columns, {}};
  if (cell.column_ix < columns) block.alignment = table.column_alignments[cell.column_ix];
  return RichTextComponent(std::move(block));
}

RichTextComponent rule_component(dore::App& app) {
  dore::StyleRefinement style;
  style.size.width = dore::Length::fraction_of(1);
  style.size.height = dore::Length::pixels(1);
  style.background = dore::Background{theme_of(app).palette.gray_scale().steps.step(6)};
  return RichTextComponent::container(ContainerKind::Rule, dore::Div(std::move(style)));
}

RichTextComponent task_list_marker_component(bool checked, dore::App& app) {
  const theme::Theme& theme = theme_of(app);
  const checkbox::CheckboxSettings settings;
  dore::StyleRefinement style = checkbox::checkbox_box_style(settings, false, theme);
  // The ticked look is laid over the unticked box, so whatever the indicator style leaves unset
  // keeps the box's value.
  if (checked) style.refine(checkbox::checkbox_indicator_style(settings, false, theme));
  // Set after both checkbox styles, so neither can override the gap to the item's text.
  style.margin.right = dore::Length::rems(0.5f);
  dore::Div box(std::move(style));
  if (checked) box = std::move(box).child(checkbox::checkbox_check_mark(settings, false, theme));
  // The Rule kind serves here as a leaf: it renders its div and takes no appended children. That
  // is why the check mark goes into the div before it is wrapped.
  return RichTextComponent::container(ContainerKind::Rule, std::move(box));
}

// The code text is there for the builder signature only; each span gets the same style.
dore::TextStyleRefinement code_span_style(SharedString, dore::App& app) {
  return typography::code_style(typography::CodeVariant::Soft, {theme::ColorVariant::Muted, std::nullopt},
                                theme_of(app));
}

dore::TextStyleRefinement link_span_style(dore::App& app) {
  return typography::link_style({theme::ColorVariant::Primary, std::nullopt}, theme_of(app));
}

dore::TextStyleRefinement emphasis_span_style(dore::App&) {
  dore::TextStyleRefinement style;
  style.font_style = dore::FontStyle::Italic;
  return style;
}

dore::TextStyleRefinement strong_span_style(dore::App& app) {
  dore::TextStyleRefinement style;
  // The weight comes from the theme and so follows a change there, unlike the table head's fixed
  // 600.
  style.font_weight = theme_of(app).font_weights[4];
  return style;
}

dore::TextStyleRefinement strikethrough_span_style(dore::App&) {
  dore::TextStyleRefinement style;
  style.strikethrough = dore::StrikethroughStyle{dore::Pixels{1}, std::nullopt};
  return style;
}

// Only root is replaced without a check; each other slot keeps the caller's function if it has
// one. A second run changes nothing, since it finds the slots filled and sets the same root. A
// builder added to this set takes effect in a rich text only once it has a line here.
void complete_builders(Builders& b) {
  b.root = &root_component;
  if (!b.blockquote) b.blockquote = &blockquote_component;
  if (!b.heading) b.heading = &heading_component;
  if (!b.code_block) b.code_block = &code_block_component;
  if (!b.image) b.image = &image_component;
  if (!b.display_math) b.display_math = &display_math_component;
  if (!b.inline_math) b.inline_math = &inline_math_component;
  if (!b.div) b.div = &div_component;
  if (!b.list) b.list = &list_component;
  if (!b.list_item) b.list_item = &list_item_component;
  if (!b.table) b.table = &table_component;
  if (!b.table_head) b.table_head = &table_head_component;
  if (!b.table_row) b.table_row = &table_row_component;
  if (!b.table_cell) b.table_cell = &table_cell_component;
  if (!b.rule) b.rule = &rule_component;
  if (!b.task_list_marker) b.task_list_marker = &task_list_marker_component;
  if (!b.code_span_style) b.code_span_style = &code_span_style;
  if (!b.link_style) b.link_style = &link_span_style;
  if (!b.emphasis_style) b.emphasis_style = &emphasis_span_style;
  if (!b.strong_style) b.strong_style = &strong_span_style;
  if (!b.strikethrough_style) b.strikethrough_style = &strikethrough_span_style;
}

}  // namespace brennet::rich_text
