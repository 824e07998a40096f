/*
 * Translates a Style into the layout engine's own Style, one field at a time. Lengths go through
 * their own to_layout with the rem size and scale, enumerations are cast by value, and grid
 * placements are rebuilt by kind. Fields that are not set keep the engine's defaults. The casts
 * rely on both enumerations having the same order, which the static_asserts at the end check on
 * chosen variants when compiling.
 */
#include "dore/style/layout_style.h"

namespace dore {

namespace {

using flexlayout::Dimension;
using flexlayout::LengthPercentage;

// Casts by number, not by name, so a variant added or moved in one enumeration must be added or
// moved in the other, or layouts change silently.
template <typename To, typename From>
constexpr To same_variant(From value) {
  // The enumerations list the same variants in the same order.
  return static_cast<To>(static_cast<std::uint8_t>(value));
}

// `To` is the layout engine's Dimension or LengthPercentage.
template <typename To, typename L>
flexlayout::Edges<To> layout_edges(const Edges<L>& edges, Pixels rem, float scale) {
  // The engine's Edges is filled as left, right, top, bottom, so the order here matters; reading
  // the source by member name keeps the sides right.
  return {edges.left.template to_layout<To>(rem, scale), edges.right.template to_layout<To>(rem, scale),
          edges.top.template to_layout<To>(rem, scale), edges.bottom.template to_layout<To>(rem, scale)};
}
flexlayout::Size<Dimension> dimension_size(const Size<Length>& size, Pixels rem, float scale) {
  return {size.width.to_layout<Dimension>(rem, scale), size.height.to_layout<Dimension>(rem, scale)};
}

// Needs a switch because a placement carries a value besides its kind: line(-1) stays line(-1) and
// span(3) stays span(3), while Auto has no value to pass on.
flexlayout::GridPlacement placement(const GridPlacement& value) {
  switch (value.kind) {
    case GridPlacement::Kind::Line: return flexlayout::GridPlacement::line(value.value);
    case GridPlacement::Kind::Span: return flexlayout::GridPlacement::span(value.value);
    case GridPlacement::Kind::Auto: break;
  }
  return flexlayout::GridPlacement::auto_();
}

template <typename To, typename From>
std::optional<To> same_optional(const std::optional<From>& value) {
  // An unset alignment stays unset instead of becoming the first variant, so the engine can still
  // tell that nothing was chosen.
  if (!value) return std::nullopt;
  return same_variant<To>(*value);
}

}  // namespace

flexlayout::Style to_layout_style(const Style& style, Pixels rem, float scale) {
  flexlayout::Style out;
  out.display = same_variant<flexlayout::Display>(style.display);
  out.overflow = {same_variant<flexlayout::Overflow>(style.overflow.x),
                  same_variant<flexlayout::Overflow>(style.overflow.y)};
  // Always a plain length, so it is resolved here: 0.5 rem with a rem of 16 and a scale of 1.5
  // gives 0.5 * 16 * 1.5 = 12.
  out.scrollbar_width = style.scrollbar_width.to_pixels(rem).value * scale;
  out.position = same_variant<flexlayout::Position>(style.position);
  out.inset = layout_edges<Dimension>(style.inset, rem, scale);
  out.size = dimension_size(style.size, rem, scale);
  out.min_size = dimension_size(style.min_size, rem, scale);
  out.max_size = dimension_size(style.max_size, rem, scale);
  out.aspect_ratio = style.aspect_ratio;
  out.margin = layout_edges<Dimension>(style.margin, rem, scale);
  out.padding = layout_edges<LengthPercentage>(style.padding, rem, scale);
  out.border = layout_edges<LengthPercentage>(style.border_widths, rem, scale);
  out.align_items = same_optional<flexlayout::AlignItems>(style.align_items);
  out.align_self = same_optional<flexlayout::AlignItems>(style.align_self);
  out.align_content = same_optional<flexlayout::AlignContent>(style.align_content);
  // Uses the engine's AlignContent, as align_content does, so both depend on the same order of
  // variants.
  out.justify_content = same_optional<flexlayout::AlignContent>(style.justify_content);
  out.gap = {style.gap.width.to_layout<LengthPercentage>(rem, scale),
             style.gap.height.to_layout<LengthPercentage>(rem, scale)};
  out.flex_direction = same_variant<flexlayout::FlexDirection>(style.flex_direction);
  out.flex_wrap = same_variant<flexlayout::FlexWrap>(style.flex_wrap);
  out.flex_basis = style.flex_basis.to_layout<Dimension>(rem, scale);
  out.flex_grow = style.flex_grow;
  out.flex_shrink = style.flex_shrink;
  if (style.grid_rows) out.grid_template_rows = {*style.grid_rows, flexlayout::GridTemplate::Min::Zero};
  // Min-content columns win when both counts are set: counts of 2 and 3 give two min-content
  // tracks, and the 3 is ignored.
  if (style.grid_cols_min_content) {
    out.grid_template_columns = {*style.grid_cols_min_content, flexlayout::GridTemplate::Min::MinContent};
  } else if (style.grid_cols) {
    out.grid_template_columns = {*style.grid_cols, flexlayout::GridTemplate::Min::Zero};
  }
  if (style.grid_location) {
    out.grid_row = {placement(style.grid_location->row.start), placement(style.grid_location->row.end)};
    out.grid_column = {placement(style.grid_location->column.start), placement(style.grid_location->column.end)};
  }
  return out;
}

}  // namespace dore

// Compares the number of one variant per enumeration. A variant inserted before it on one side
// only shifts that number and stops the build, instead of letting same_variant map to the wrong
// name.
static_assert(static_cast<int>(dore::AlignContent::SpaceAround) ==
              static_cast<int>(flexlayout::AlignContent::SpaceAround));
static_assert(static_cast<int>(dore::AlignItems::Stretch) == static_cast<int>(flexlayout::AlignItems::Stretch));
static_assert(static_cast<int>(dore::Overflow::Scroll) == static_cast<int>(flexlayout::Overflow::Scroll));
static_assert(static_cast<int>(dore::Display::None) == static_cast<int>(flexlayout::Display::None));
static_assert(static_cast<int>(dore::FlexDirection::ColumnReverse) ==
              static_cast<int>(flexlayout::FlexDirection::ColumnReverse));
static_assert(static_cast<int>(dore::FlexWrap::WrapReverse) == static_cast<int>(flexlayout::FlexWrap::WrapReverse));
static_assert(static_cast<int>(dore::Position::Absolute) == static_cast<int>(flexlayout::Position::Absolute));
