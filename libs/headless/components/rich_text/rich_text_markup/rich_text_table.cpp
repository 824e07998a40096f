/*
 * Builds a table's flex rows and equal-width cells as dore::Div elements, setting defaults on a
 * base refinement before the caller's style is applied to it.
 */
#include "headless/components/rich_text/rich_text_markup/rich_text_table.h"

namespace headless::rich_text {

dore::Div rich_text_table_row(const dore::StyleRefinement& style, std::vector<dore::AnyElement> children) {
  dore::StyleRefinement base;
  base.display = dore::Display::Flex;
  base.flex_direction = dore::FlexDirection::Row;
  base.refine(style);
  return dore::Div(std::move(base)).extend_children(std::move(children));
}

// The width is an equal share of the row: 4 columns give 0.25 each, and a count of 0 is taken as
// 1, giving 1.0.
dore::Div rich_text_table_cell(const dore::StyleRefinement& style, std::vector<dore::AnyElement> children,
                               std::size_t column_count, std::optional<ColumnAlignment> alignment) {
  dore::StyleRefinement base;
  base.text.overflow_wrap = dore::OverflowWrap::WrapBreakWord;
  // A table without columns still gives its cells a finite width.
  base.size.width = dore::Length::fraction_of(1.0f / static_cast<float>(column_count == 0 ? 1 : column_count));
  // Without an alignment, text_align stays unset in the base, whereas an explicit None sets it to
  // Left.
  if (alignment) {
    switch (*alignment) {
      case ColumnAlignment::None:
      case ColumnAlignment::Left:
        base.text.text_align = dore::TextAlign::Left;
        break;
      case ColumnAlignment::Center:
        base.text.text_align = dore::TextAlign::Center;
        break;
      case ColumnAlignment::Right:
        base.text.text_align = dore::TextAlign::Right;
        break;
    }
  }
  // Refining comes last so that the caller's style is applied over the wrap, width and alignment
  // set above.
  base.refine(style);
  return dore::Div(std::move(base)).extend_children(std::move(children));
}

}  // namespace headless::rich_text
