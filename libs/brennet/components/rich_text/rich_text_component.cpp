/*
 * Holds one rich text block as a variant payload while its children arrive, then turns it into an
 * element. append_child routes a child into the list that belongs to the payload's type.
 * into_any_element moves the component into a RichTextBlock, whose render takes the payload out
 * and picks the conversion by type. Typography and code block records get their theme styles only
 * at that point, so children have to be appended before the conversion.
 */
#include "brennet/components/rich_text/rich_text_component.h"

#include <algorithm>

#include "brennet/components/rich_text/code_block.h"
#include "dore/window/window.h"
#include "headless/components/rich_text/rich_text_markup/rich_text_table.h"

namespace brennet::rich_text {
namespace {

// An unset wrap leaves white_space as it was, so an inherited value still applies.
void set_wrap(dore::StyleRefinement& style, std::optional<bool> wrap) {
  if (wrap) style.text.white_space = *wrap ? dore::WhiteSpace::Normal : dore::WhiteSpace::Nowrap;
}

// Merges the lambdas into one callable, so std::visit picks the branch by payload type. A payload
// type without a matching branch fails to compile.
template <typename... F>
struct Overloaded : F... {
  using F::operator()...;
};
template <typename... F>
Overloaded(F...) -> Overloaded<F...>;

}  // namespace

void RichTextComponent::append_child(dore::AnyElement child) {
  std::visit(Overloaded{
                 [&](Container& c) {
                   // Image, math and rule containers are complete when built, so a child offered
                   // to them is dropped without an error.
                   if (c.kind == ContainerKind::Root || c.kind == ContainerKind::Div)
                     c.div.children.push_back(std::move(child));
                 },
                 [&](TypographyBlock& t) { t.record.children.push_back(std::move(child)); },
                 [&](CodeBlockRecord& r) { r.block.children.push_back(std::move(child)); },
                 [&](TableBlock& t) { t.children.push_back(std::move(child)); },
                 [&](ListBlock& l) { l.list.children.push_back(std::move(child)); },
             },
             payload_);
}

// Gives the div of a Root, Image, Math or Rule container, and null for a Div container or any
// other payload, so callers must check. The pointer leads into this component's payload and is
// good only while the component stays in place.
dore::Div* RichTextComponent::plain_div() {
  auto* container = std::get_if<Container>(&payload_);
  return container && container->kind != ContainerKind::Div ? &container->div : nullptr;
}

dore::AnyElement RichTextComponent::into_any_element() && {
  return dore::into_any_element(RichTextBlock(std::move(*this)));
}

dore::StyleRefinement typography_style(const Typography& record, const theme::Theme& theme) {
  dore::StyleRefinement style;
  set_wrap(style, record.wrap);
  style = typography::font_weight_style(std::move(style), record.weight, theme);
  style = typography::text_color_style(std::move(style), record.accent, theme);
  style = typography::text_size_style(std::move(style), record.size, theme);
  // Refined last, so whatever the record's own style sets wins over the weight, colour and size
  // above.
  style.refine(record.style);
  return style;
}

dore::StyleRefinement blockquote_style(const Typography& record, const theme::Theme& theme, dore::Pixels rem_size) {
  dore::StyleRefinement style = typography::text_color_style({}, record.accent, theme);
  set_wrap(style, record.wrap);
  style = typography::font_weight_style(std::move(style), record.weight, theme);
  style = typography::text_size_style(std::move(style), record.size, theme);
  // Both widths grow with the rem size but keep a floor from the theme, and the padding also has a
  // ceiling. Taking spacing entries 0, 2 and 4 as 4, 12 and 24 px, a 16 px rem gives a border of
  // max(4, 4) = 4 and a padding of max(12, 8) = 12. A 64 px rem gives a border of 16, while the
  // padding of 32 is cut to 24.
  float border = std::max(theme.spacing[0].value, 0.25f * rem_size.value);
  float padding = std::min(std::max(theme.spacing[2].value, 0.5f * rem_size.value), theme.spacing[4].value);
  style.border_widths.left = dore::FixedLength::pixels(border);
  style.padding.left = dore::RelativeLength::pixels(padding);
  style.border_color = theme.palette.variant_scale(record.accent, theme::ColorVariant::Primary).alpha_steps.step(6);
  return style;
}

dore::AnyElement RichTextBlock::render(dore::Window& window, dore::App& app) {
  // A block renders once: the payload is moved out and the component reset just below, so a second
  // render of the same block panics here.
  if (!component_) vara::panic("default option value must be present");
  RichTextComponent::Payload payload = std::move(component_->payload());
  component_.reset();
  const theme::Theme& theme = theme::Theme::global(app);
  return std::visit(
      Overloaded{
          [&](Container& c) { return dore::into_any_element(std::move(c.div)); },
          [&](RichTextComponent::TypographyBlock& t) {
            dore::StyleRefinement style = t.kind == RichTextComponent::TypographyKind::Blockquote
                                              ? blockquote_style(t.record, theme, window.rem_size())
                                              : typography_style(t.record, theme);
            return dore::into_any_element(dore::Div(std::move(style)).extend_children(std::move(t.record.children)));
          },
          [&](CodeBlockRecord& r) { return dore::into_any_element(styled_code_block(std::move(r), theme)); },
          [&](TableBlock& t) {
            // Head and body rows share one row layout and differ only in the style they carry. The
            // table itself breaks out to the plain div after the switch.
            switch (t.part) {
              case TablePart::Head:
              case TablePart::Row:
                return dore::into_any_element(headless::rich_text::rich_text_table_row(t.style, std::move(t.children)));
              case TablePart::Cell:
                return dore::into_any_element(headless::rich_text::rich_text_table_cell(t.style, std::move(t.children),
                                                                                        t.column_count, t.alignment));
              case TablePart::Table: break;
            }
            return dore::into_any_element(dore::Div(std::move(t.style)).extend_children(std::move(t.children)));
          },
          [&](ListBlock& l) { return dore::into_any_element(std::move(l.list).into_div()); },
      },
      payload);
}

}  // namespace brennet::rich_text
