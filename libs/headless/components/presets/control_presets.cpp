/*
 * Fills in style refinements for buttons, sliders, select items, tooltips and text areas. Each
 * function takes a refinement by value, overwrites certain fields and returns it, so calls can be
 * chained and a later one wins where fields overlap. Those that look up a size step go through one
 * bounds-checked lookup and return its error instead of a style. No state is kept between calls.
 */
#include "headless/components/presets/control_presets.h"

namespace headless::presets {

namespace {

using dore::Length;
using dore::Pixels;
using dore::RelativeLength;

// The only place a table is indexed. The name passed in serves the message alone; an index equal
// to the table's size already fails.
vara::Result<Pixels> entry(Table table, std::size_t index, std::string_view what) {
  if (index >= table.size()) {
    return vara::fail("the {} table has {} entries, entry {} was asked for", what, table.size(), index);
  }
  return table[index];
}

// Two conversions, because sizes are stored as Length while paddings are RelativeLength.
Length px(Pixels value) { return Length::pixels(value.value); }
RelativeLength rel(Pixels value) { return RelativeLength::pixels(value.value); }

// Leaves justify_content alone, as the callers differ: buttons and indicator boxes centre their
// content, select rows start at the left.
void centred_row(dore::StyleRefinement& style) {
  style.display = dore::Display::Flex;
  style.flex_direction = dore::FlexDirection::Row;
  style.align_items = dore::AlignItems::Center;
}

}  // namespace

dore::StyleRefinement button_base(dore::StyleRefinement style) {
  centred_row(style);
  style.justify_content = dore::AlignContent::Center;
  return style;
}

vara::Result<dore::StyleRefinement> button_text_size(dore::StyleRefinement style, std::uint8_t step, Table sizes) {
  // Step 3 skips an entry, so it needs a table of at least five. Steps above 3 are not remapped:
  // step 4 reads entry 4 as well.
  std::size_t index = step == 3 ? 4 : step;
  Pixels size = TRY(entry(sizes, index, "text size"));
  style.text.font_size = dore::FixedLength::pixels(size.value);
  return style;
}

vara::Result<dore::StyleRefinement> text_size_and_line_height(dore::StyleRefinement style, std::uint8_t step,
                                                              Table sizes, Table line_heights) {
  Pixels size = TRY(entry(sizes, step, "text size"));
  // Both lookups come before the first write, and either can fail: step 4 needs five sizes but six
  // line heights.
  Pixels height = TRY(entry(line_heights, std::size_t(step) + 1, "line height"));
  style.text.font_size = dore::FixedLength::pixels(size.value);
  style.text.line_height = RelativeLength::pixels(height.value);
  return style;
}

dore::StyleRefinement slider_track(dore::StyleRefinement style, bool horizontal, Pixels a, Pixels b) {
  if (horizontal) {
    style.size.width = Length::fraction_of(1.0f);
    style.size.height = px(a + b);
    // In a flex row align_items centres vertically and justify_content horizontally, so each
    // branch centres children across the track's thickness.
    style.align_items = dore::AlignItems::Center;
  } else {
    style.size.width = px(a + b);
    style.size.height = Length::fraction_of(1.0f);
    style.justify_content = dore::AlignContent::Center;
  }
  // Keeps a parent that is short of room from squeezing the track.
  style.flex_shrink = 0.0f;
  return style;
}

dore::StyleRefinement slider_thumb(dore::StyleRefinement style, Pixels a, Pixels b) {
  // With a = 4 and b = 6 the thumb is 16 px, 6 more than a track made from the same values. The
  // huge radius rounds it fully at any such size.
  Pixels side = a + b + Pixels{6};
  style.size.width = px(side);
  style.size.height = px(side);
  style.corner_radii.top_left = style.corner_radii.top_right = style.corner_radii.bottom_right =
      style.corner_radii.bottom_left = dore::FixedLength::pixels(9999);
  return style;
}

// Only the starting end gets an inset along the axis. The other end stays as the caller left it,
// so the extent comes from the size.
dore::StyleRefinement slider_range(dore::StyleRefinement style, bool horizontal, bool reversed, float percentage) {
  style.position = dore::Position::Absolute;
  Length zero = Length::pixels(0);
  if (horizontal) {
    style.inset.top = style.inset.bottom = zero;
    (reversed ? style.inset.right : style.inset.left) = zero;
    // Despite its name the value is a fraction, 0.25 for a quarter, and it is used without
    // clamping.
    style.size.width = Length::fraction_of(percentage);
  } else {
    style.inset.left = style.inset.right = zero;
    // A vertical track has its maximum at the top: it fills from the bottom.
    (reversed ? style.inset.top : style.inset.bottom) = zero;
    style.size.height = Length::fraction_of(percentage);
  }
  return style;
}

dore::StyleRefinement slider_track_container(dore::StyleRefinement style, bool horizontal, Pixels thickness) {
  style.position = dore::Position::Relative;
  if (horizontal) {
    style.size.width = Length::fraction_of(1.0f);
    // Equal minimum and maximum pin the thickness whatever the layout would give; the plain height
    // is not touched.
    style.min_size.height = style.max_size.height = px(thickness);
  } else {
    style.size.height = Length::fraction_of(1.0f);
    style.min_size.width = style.max_size.width = px(thickness);
  }
  return style;
}

vara::Result<dore::StyleRefinement> select_item_row(dore::StyleRefinement style, std::uint8_t size, Table spacing) {
  // The larger index is read first, so a short table is reported for the height. Size 2 needs
  // seven entries.
  Pixels height = TRY(entry(spacing, std::size_t(size) + 4, "spacing"));
  Pixels padding = TRY(entry(spacing, std::size_t(size) + 3, "spacing"));
  centred_row(style);
  style.justify_content = dore::AlignContent::Start;
  style.size.height = px(height);
  style.padding.right = rel(padding);
  return style;
}

vara::Result<dore::StyleRefinement> select_item_indicator_box(dore::StyleRefinement style, std::uint8_t variant,
                                                              Table spacing) {
  Pixels side = TRY(entry(spacing, variant == 0 ? 3 : 4, "spacing"));
  centred_row(style);
  style.justify_content = dore::AlignContent::Center;
  style.size.width = style.size.height = px(side);
  return style;
}

dore::StyleRefinement tooltip_box(dore::StyleRefinement style) {
  style.background = dore::Background{dore::Hsla{0, 0, 1, 1}};
  style.display = dore::Display::Flex;
  style.flex_direction = dore::FlexDirection::Row;
  style.padding.top = style.padding.bottom = RelativeLength::rems(0.125f);
  style.padding.left = style.padding.right = RelativeLength::rems(0.5f);
  style.text.font_size = dore::FixedLength::rems(0.875f);
  return style;
}

dore::StyleRefinement tooltip_inner_box(dore::StyleRefinement style) {
  Length margin = Length::rems(0.75f);
  style.margin.top = style.margin.right = style.margin.bottom = style.margin.left = margin;
  return style;
}

dore::StyleRefinement fully_rounded(dore::StyleRefinement style) {
  style.corner_radii.top_left = style.corner_radii.top_right = style.corner_radii.bottom_right =
      style.corner_radii.bottom_left = dore::FixedLength::pixels(9999);
  return style;
}

dore::StyleRefinement text_area_fill(dore::StyleRefinement style, std::uint8_t variant, Pixels s0, Pixels s1,
                                     Pixels s2) {
  style.size.width = style.size.height = Length::fraction_of(1.0f);
  style.position = dore::Position::Relative;
  // These defaults hold for every variant but 2 and 3, and ignore s1 and s2. With 4, 8 and 12 they
  // give 4 and 6; variant 2 gives 6 and 8, variant 3 gives 8 and 12.
  Pixels vertical = s0;
  Pixels horizontal = s0 * 1.5f;
  if (variant == 2) {
    vertical = s0 * 1.5f;
    horizontal = s1;
  } else if (variant == 3) {
    vertical = s1;
    horizontal = s2;
  }
  style.padding.top = style.padding.bottom = rel(vertical);
  style.padding.left = style.padding.right = rel(horizontal);
  return style;
}

}  // namespace headless::presets
