/*
 * Each step edits the Div it was handed and gives it back, so steps chain by moving one Div along
 * and nothing is shared between calls.
 */
#include "dore/stateful/builder_presets.h"

namespace dore {

namespace {
// Writes just these four fields, so a size or colour already on the Div stays.
Div centred_flex(Div div, FlexDirection direction) {
  StyleRefinement& style = div.style();
  style.display = Display::Flex;
  style.flex_direction = direction;
  style.align_items = AlignItems::Center;
  style.justify_content = AlignContent::Center;
  return div;
}
}  // namespace

Div styled_flex_row_preset(Div div) { return centred_flex(std::move(div), FlexDirection::Row); }
Div styled_flex_column_preset(Div div) { return centred_flex(std::move(div), FlexDirection::Column); }

Div refine_style(Div div, const std::optional<StyleRefinement>& refinement) {
  if (refinement) div.style().refine(*refinement);
  return div;
}

Div text_ellipsis(Div div) {
  div.style().text.text_overflow = TextOverflow::truncate(SharedString::from_static("\u2026"));
  return div;
}

Div extend_children_one(Div div, std::optional<AnyElement> child) {
  if (child) div.children.push_back(std::move(*child));
  return div;
}

Div div_from_interactivity(Interactivity interactivity) {
  // The given block replaces the default one whole, its element id and listeners included, while
  // children start empty.
  Div div;
  div.interactivity = std::move(interactivity);
  return div;
}

}  // namespace dore
