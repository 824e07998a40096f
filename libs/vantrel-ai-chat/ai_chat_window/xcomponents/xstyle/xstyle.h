// The few style settings the chat window's views repeat: sizes, insets, padding, gaps, borders
// and the flex directions, applied to a Div's style refinement. Pixels unless a name says rems.
#pragma once

#include "dore/div/div.h"

namespace vantrel_ai_chat::ai_chat_window::xstyle {

using dore::Length;
using dore::RelativeLength;
using dore::StyleRefinement;

// The theme's spacing steps that the chat window uses (pixels).
inline constexpr float kSpacing = 8.0f;
inline constexpr float kHorizontalSpacing = 16.0f;

// Both axes are fractions, 1.0 standing for the whole, so the box follows its parent instead of
// holding a pixel size.
inline void size_full(StyleRefinement& s) {
  s.size.width = Length::fraction_of(1.0f);
  s.size.height = Length::fraction_of(1.0f);
}
inline void width_full(StyleRefinement& s) { s.size.width = Length::fraction_of(1.0f); }

// The sides go clockwise from the top. All four are plain floats, so a swapped left and right
// still compiles.
inline void absolute(StyleRefinement& s, float top, float right, float bottom, float left) {
  s.position = dore::Position::Absolute;
  s.inset.top = Length::pixels(top);
  s.inset.right = Length::pixels(right);
  s.inset.bottom = Length::pixels(bottom);
  s.inset.left = Length::pixels(left);
}
inline void absolute_fill(StyleRefinement& s) { absolute(s, 0, 0, 0, 0); }

// Vertical comes before horizontal, and all four sides are overwritten, so a single differing side
// has to be set after this call. padding_rems(s, 0.5, 1) gives 0.5 rem above and below and 1 rem
// left and right.
inline void padding(StyleRefinement& s, RelativeLength vertical, RelativeLength horizontal) {
  s.padding.top = vertical;
  s.padding.bottom = vertical;
  s.padding.left = horizontal;
  s.padding.right = horizontal;
}
inline void padding_rems(StyleRefinement& s, float vertical, float horizontal) {
  padding(s, RelativeLength::rems(vertical), RelativeLength::rems(horizontal));
}
inline void padding_px(StyleRefinement& s, float vertical, float horizontal) {
  padding(s, RelativeLength::pixels(vertical), RelativeLength::pixels(horizontal));
}

inline void gap(StyleRefinement& s, RelativeLength length) {
  s.gap.width = length;
  s.gap.height = length;
}
inline void gap_rems(StyleRefinement& s, float rems) { gap(s, RelativeLength::rems(rems)); }
inline void gap_px(StyleRefinement& s, float pixels) { gap(s, RelativeLength::pixels(pixels)); }

// Every side is written, so a second call replaces the first instead of adding to it: widths 0, 0,
// 1, 0 followed by 1, 0, 0, 0 leave just the top line. One colour serves all four sides.
inline void border(StyleRefinement& s, dore::Hsla color, float top, float right, float bottom, float left) {
  s.border_color = color;
  s.border_widths.top = dore::FixedLength::pixels(top);
  s.border_widths.right = dore::FixedLength::pixels(right);
  s.border_widths.bottom = dore::FixedLength::pixels(bottom);
  s.border_widths.left = dore::FixedLength::pixels(left);
}
inline void border_all(StyleRefinement& s, dore::Hsla color) { border(s, color, 1, 1, 1, 1); }

inline void rounded(StyleRefinement& s, dore::FixedLength radius) {
  s.corner_radii.top_left = radius;
  s.corner_radii.top_right = radius;
  s.corner_radii.bottom_right = radius;
  s.corner_radii.bottom_left = radius;
}

// The display mode is set together with the direction because a direction has no effect outside a
// flex container.
inline void flex(StyleRefinement& s, dore::FlexDirection direction) {
  s.display = dore::Display::Flex;
  s.flex_direction = direction;
}
inline void column(StyleRefinement& s) { flex(s, dore::FlexDirection::Column); }
inline void row(StyleRefinement& s) { flex(s, dore::FlexDirection::Row); }
// Sets the alignment alone, so the element also needs row, column or flex before its children are
// centred.
inline void centred(StyleRefinement& s) {
  s.align_items = dore::AlignItems::Center;
  s.justify_content = dore::AlignContent::Center;
}

// A Div whose style `configure(StyleRefinement&)` sets.
template <typename F>
dore::Div styled(F configure) {
  // `configure` must take the style by reference; a callable taking it by value would change a
  // copy and the Div would come back unstyled.
  dore::Div div = dore::div();
  configure(div.style());
  return div;
}

}  // namespace vantrel_ai_chat::ai_chat_window::xstyle
