/*
 * Turns markup items into blocks and span styles, and installs these functions as the defaults of
 * a rich text. Each block builder reads what it needs from the tag and the global theme, fills a
 * style and wraps it in a component of the kind that decides how it is rendered and whether it
 * takes children. Children are not handled here: they are appended to the returned component
 * later. No state is kept between calls, so a theme change shows the next time the builders run.
 */
#include "velmor-ui/components/rich_text/rich_text_builders.h"

#include <array>

#include "dore/color/color.h"
#include "dore/img/img.h"
#include "headless/components/presets/corner_radius.h"
#include "headless/components/rich_text/math_block/math_block.h"
#include "headless/components/rich_text/rich_text_markup/rich_text_list.h"
#include "syntax/syntax_manager/syntax_name.h"
#include "theme/theme/theme.h"
#include "velmor-ui/components/checkbox/checkbox.h"

namespace velmor_ui::rich_text {
namespace {

using headless::rich_text::TableTag;

// Must stay a view of a whole literal: its data pointer is used below without the length, so it
// relies on the terminating zero.
constexpr std::string_view kCodeBlockId = "velmor_ui::components::rich_text::rich_text_builders::code_block";

const theme::Theme& theme_of(dore::App& app) { return theme::Theme::global(app); }

dore::Hsla muted(const theme::Theme& theme, std::size_t step) {
  return theme.color_theme().muted_scale.solid.step(step);
}

// The Theme's own radius on radius step 3, finite.
dore::FixedLength theme_radius(const theme::Theme& theme) {
  float factor =
      theme::Theme::radius_factor(theme.radius.kind, theme::ThemeVariant::VelmorUI, theme::RadiusKind::Theme);
  // The array counts from 0, so entry 2 is step 3. No height is given to bound the corner by, so a
  // full radius becomes the largest finite one.
  return dore::FixedLength::pixels(headless::presets::bounded_radius(factor, theme.radii[2], std::nullopt).value);
}

RichTextComponent container(ContainerKind kind, dore::StyleRefinement style) {
  return RichTextComponent::container(kind, dore::Div(std::move(style)));
}

// Alignment and column count are left empty because rendering reads them for cells only.
RichTextComponent row(dore::StyleRefinement style) {
  return RichTextComponent(TableBlock{TablePart::Row, std::move(style), std::nullopt, 0, {}});
}

}  // namespace

RichTextComponent root_component(dore::App&) {
  dore::StyleRefinement style;
  style.display = dore::Display::Flex;
  style.flex_direction = dore::FlexDirection::Column;
  style.gap = {dore::RelativeLength::rems(1), dore::RelativeLength::rems(1)};
  return RichTextComponent::root(dore::Div(std::move(style)));
}

RichTextComponent paragraph_component(dore::App&) {
  dore::StyleRefinement style;
  style.text.overflow_wrap = dore::OverflowWrap::WrapBreakWord;
  return container(ContainerKind::Text, std::move(style));
}

float heading_rems(std::uint8_t level) {
  static constexpr std::array<float, 6> kRems = {2, 1.75f, 1.5f, 1.25f, 1, 0.875f};
  // Clamped before the subtraction, so every level finds an entry: 0 counts as 1 and gives 2 rem,
  // 3 gives 1.5 rem, and 9 counts as 6 and gives 0.875 rem.
  return kRems[std::clamp<std::uint8_t>(level, 1, 6) - 1];
}

RichTextComponent heading_component(std::uint8_t level, dore::App& app) {
  dore::StyleRefinement style;
  style.text.font_weight = theme_of(app).font_weights[4];
  style.text.font_size = dore::FixedLength::rems(heading_rems(level));
  style.margin.bottom = dore::Length::rems(0.5f);
  return container(ContainerKind::Heading, std::move(style));
}

RichTextComponent blockquote_component(dore::App& app) {
  dore::StyleRefinement style;
  style.padding.left = dore::RelativeLength::rems(1);
  style.border_widths.left = dore::FixedLength::pixels(2);
  style.border_color = muted(theme_of(app), 6);
  return container(ContainerKind::Blockquote, std::move(style));
}

// Sets only the block's own base style. The frame, header and copy button are added when the
// component is rendered, from the record's variant and radius, which keep their defaults here.
RichTextComponent code_block_component(SharedString code, const headless::rich_text::CodeBlockTag& tag,
                                       dore::App& app) {
  const theme::Theme& theme = theme_of(app);
  std::optional<std::string_view> language;
  // The view borrows the tag's string, which outlives its use in the next statement.
  if (tag.syntax_name) language = tag.syntax_name->view();
  headless::code_block::CodeBlock block(std::move(code), syntax::syntax_name_from_optional_str(language));
  // Handed on from the tag so that the block lays its text out into the object the rich text
  // already holds.
  block.span_layout = tag.span_layout;
  dore::StyleRefinement base;
  base.text.white_space = dore::WhiteSpace::Nowrap;
  base.overflow = {dore::Overflow::Hidden, dore::Overflow::Hidden};
  dore::FixedLength r = theme_radius(theme);
  base.corner_radii = {r, r, r, r};
  base.background = dore::Background{muted(theme, 3)};
  base.margin.bottom = dore::Length::rems(1);
  // The integer is the block's position in the rich text: blocks with the same code at positions 0
  // and 40 get the same name but the integers 0 and 40.
  block.base = dore::Div(std::move(base))
                   .element_id(dore::ElementId::named_integer(dore::SharedString::from_static(kCodeBlockId.data()),
                                                              tag.rich_text_ix.rich_text_utf8_ix));
  return RichTextComponent(CodeBlockRecord{std::move(block)});
}

// The table is a plain container, so its rows are later pushed into this div; the lines between
// rows and columns come from the row and cell builders.
RichTextComponent table_component(const TableTag&, dore::App& app) {
  dore::StyleRefinement style;
  dore::FixedLength one = dore::FixedLength::pixels(1);
  style.border_widths = {one, one, one, one};
  style.border_color = muted(theme_of(app), 6);
  dore::FixedLength corner = dore::FixedLength::rems(0.25f);
  style.corner_radii = {corner, corner, corner, corner};
  style.text.font_size = dore::FixedLength::rems(0.875f);
  return container(ContainerKind::Div, std::move(style));
}

RichTextComponent table_head_component(dore::App& app) {
  const theme::Theme& theme = theme_of(app);
  dore::StyleRefinement style;
  style.background = dore::Background{muted(theme, 3)};
  style.border_widths.bottom = dore::FixedLength::pixels(1);
  style.border_color = muted(theme, 6);
  style.text.font_weight = theme.font_weights[3];
  return row(std::move(style));
}

RichTextComponent table_row_component(const headless::rich_text::TableRowTag& tag, const TableTag& table,
                                      dore::App& app) {
  dore::StyleRefinement style;
  // Adding 1 to the index, rather than subtracting from the count, keeps a count of 0 from
  // wrapping round if it is unsigned. With 3 rows, rows 0 and 1 get a line and row 2 does not.
  if (tag.row_ix + 1 < table.row_count) {
    style.border_widths.bottom = dore::FixedLength::pixels(1);
    style.border_color = muted(theme_of(app), 6);
  }
  return row(std::move(style));
}

RichTextComponent table_cell_component(const headless::rich_text::TableCellTag& cell, const TableTag& table,
                                       dore::App& app) {
  const theme::Theme& theme = theme_of(app);
  dore::StyleRefinement style;
  dore::RelativeLength pad = dore::RelativeLength::pixels(theme.spacing[1].value);
  style.padding = {pad, pad, pad, pad};
  // The number of alignments serves as the number of columns, both for the lines here and for the
  // cell's rendering.
  const std::size_t columns = table.column_alignments.size();
  if (cell.column_ix + 1 < columns) {
    style.border_widths.right = dore::FixedLength::pixels(1);
    style.border_color = muted(theme, 6);
  }
  TableBlock block{TablePart::Cell, std::move(style), std::nullopt, columns, {}};
  // A cell past the last alignment keeps the empty one: with 3 columns, index 2 reads the last
  // entry and index 3 reads nothing.
  if (cell.column_ix < columns) block.alignment = table.column_alignments[cell.column_ix];
  return RichTextComponent(std::move(block));
}

RichTextComponent list_component(const headless::rich_text::ListTag& tag, dore::App&) {
  // The list is kept as a list, not a div, so that items can still be appended; it becomes a div
  // when rendered.
  return RichTextComponent(ListBlock{headless::rich_text::rich_text_list(tag)});
}

RichTextComponent list_item_component(dore::App&) {
  return RichTextComponent::container(ContainerKind::Div, headless::rich_text::rich_text_list_item());
}

RichTextComponent div_component(const headless::rich_text::DivTag& tag, dore::App&) {
  // The style is copied, so the tag keeps its own.
  return container(ContainerKind::Div, *tag.style);
}

RichTextComponent display_math_component(SharedString math, dore::App& app) {
  // The math kind takes no children, so the formula built here is the whole content and anything
  // appended later is dropped.
  return RichTextComponent::container(ContainerKind::Math,
                                      headless::rich_text::display_math_block(std::move(math), {.centred = true}, app));
}

RichTextComponent inline_math_component(SharedString math, dore::App& app) {
  return RichTextComponent::container(ContainerKind::Math,
                                      headless::rich_text::inline_math_block(std::move(math), app));
}

RichTextComponent image_component(const headless::rich_text::RichTextMarkup& markup, dore::App& app) {
  dore::StyleRefinement style;
  style.min_size.width = dore::Length::pixels(200);
  style.max_size.width = dore::Length::pixels(400);
  dore::Div box(std::move(style));
  // Unwrapped in two steps, since the markup may not be a tag and the tag may not be an image. In
  // either case the result is an empty box that still has the width limits.
  const auto* tag = std::get_if<headless::rich_text::Tag>(&markup);
  const auto* image = tag ? headless::rich_text::item_if<headless::rich_text::ImageTag>(tag->tag) : nullptr;
  if (image) {
    // The corners go on the image itself, not on the box around it, whose style holds only the
    // width limits.
    dore::StyleRefinement corners;
    dore::FixedLength r = theme_radius(theme_of(app));
    corners.corner_radii = {r, r, r, r};
    box = std::move(box).child(
        dore::img(dore::ImageOrigin::resource(dore::Resource::from_text(image->url.view())))
            .style(std::move(corners))
            .with_fallback([](dore::Window&, dore::App&) { return dore::into_any_element(dore::div()); }));
  }
  return RichTextComponent::container(ContainerKind::Image, std::move(box));
}

RichTextComponent rule_component(dore::App& app) {
  dore::StyleRefinement style;
  style.size.width = dore::Length::fraction_of(1);
  style.size.height = dore::Length::pixels(1);
  style.background = dore::Background{theme_of(app).color_theme().border};
  return container(ContainerKind::Rule, std::move(style));
}

// Returned as a rule, a kind that ignores appended children, so the check mark has to be put into
// the div before it is wrapped.
RichTextComponent task_list_marker_component(bool checked, dore::App& app) {
  const theme::Theme& theme = theme_of(app);
  // Default settings, so each marker has the checkbox's standard look whatever the list around it.
  const checkbox::CheckboxSettings settings;
  dore::StyleRefinement style = checkbox::checkbox_box_style(settings, false, theme);
  // Laid over the box style, so where both set a field the ticked look wins. The margin follows,
  // so neither style can replace it.
  if (checked) style.refine(checkbox::checkbox_indicator_style(settings, theme));
  style.margin.right = dore::Length::rems(0.5f);
  dore::Div box(std::move(style));
  if (checked) box = std::move(box).child(checkbox::checkbox_check_mark(settings, theme));
  return RichTextComponent::container(ContainerKind::Rule, std::move(box));
}

dore::TextStyleRefinement link_span_style(dore::App& app) {
  const theme::VelmorUIPolychromy& p = theme_of(app).color_theme();
  dore::TextStyleRefinement style;
  style.color = p.primary_scale.alpha.step(11);
  dore::Hsla line = dore::hsla_blend(p.primary_scale.alpha.step(5), p.muted_scale.alpha.step(6));
  style.underline = dore::UnderlineStyle{dore::Pixels{1}, line, false};
  return style;
}

// The builder's signature passes the code text, but the style is the same for any text.
dore::TextStyleRefinement code_span_style(SharedString, dore::App& app) {
  dore::TextStyleRefinement style;
  style.background_color = muted(theme_of(app), 3);
  return style;
}

dore::TextStyleRefinement emphasis_span_style(dore::App&) {
  dore::TextStyleRefinement style;
  style.font_style = dore::FontStyle::Italic;
  return style;
}

dore::TextStyleRefinement strikethrough_span_style(dore::App&) {
  dore::TextStyleRefinement style;
  style.strikethrough = dore::StrikethroughStyle{dore::Pixels{1}, std::nullopt};
  return style;
}

dore::TextStyleRefinement strong_span_style(dore::App& app) {
  dore::TextStyleRefinement style;
  style.font_weight = theme_of(app).font_weights[4];
  return style;
}

// Safe to repeat: a second call sets the same root and finds the other builders filled. A new
// default builder needs a line here, or it is never used unless the caller sets it.
void complete_builders(Builders& b) {
  b.root = &root_component;
  if (!b.paragraph) b.paragraph = &paragraph_component;
  if (!b.heading) b.heading = &heading_component;
  if (!b.blockquote) b.blockquote = &blockquote_component;
  if (!b.code_block) b.code_block = &code_block_component;
  if (!b.table) b.table = &table_component;
  if (!b.table_head) b.table_head = &table_head_component;
  if (!b.table_row) b.table_row = &table_row_component;
  if (!b.table_cell) b.table_cell = &table_cell_component;
  if (!b.div) b.div = &div_component;
  if (!b.list) b.list = &list_component;
  if (!b.list_item) b.list_item = &list_item_component;
  if (!b.display_math) b.display_math = &display_math_component;
  if (!b.inline_math) b.inline_math = &inline_math_component;
  if (!b.image) b.image = &image_component;
  if (!b.rule) b.rule = &rule_component;
  if (!b.task_list_marker) b.task_list_marker = &task_list_marker_component;
  if (!b.link_style) b.link_style = &link_span_style;
  if (!b.strong_style) b.strong_style = &strong_span_style;
  if (!b.code_span_style) b.code_span_style = &code_span_style;
  if (!b.emphasis_style) b.emphasis_style = &emphasis_span_style;
  if (!b.strikethrough_style) b.strikethrough_style = &strikethrough_span_style;
}

}  // namespace velmor_ui::rich_text
