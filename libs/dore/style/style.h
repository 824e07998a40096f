// Style: the resolved look and layout of one element for one frame. StyleRefinement: the same
// forty-nine fields, each optional; element builders and interactive states write refinements,
// and an element folds them over `Style{}` to get the style it lays out and paints.
//
// Refining writes every set field of the refinement into the target and never clears one.
// Points, sizes, edges, corners and the text refinement are refined part by part; a set shadow
// list replaces the whole list (an empty one clears it); a set background replaces the whole
// background. For a field that is optional in `Style` the refinement can set it but not unset it.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "dore/color/color.h"
#include "dore/geometry/geometry.h"
#include "dore/geometry/length.h"
#include "dore/geometry/units.h"
#include "dore/style/background.h"
#include "dore/style/style_types.h"
#include "dore/text_style/text_style.h"

namespace dore {

struct StyleRefinement;

struct Style {
  Display display = Display::Block;
  Visibility visibility = Visibility::Visible;
  Point<Overflow> overflow{Overflow::Visible, Overflow::Visible};
  FixedLength scrollbar_width = FixedLength::pixels(0);
  bool allow_concurrent_scroll = false;
  bool restrict_scroll_to_axis = false;
  Position position = Position::Relative;
  Edges<Length> inset{};
  Size<Length> size{};
  Size<Length> min_size{};
  Size<Length> max_size{};
  std::optional<float> aspect_ratio;
  Edges<Length> margin = Edges<Length>::all(Length::pixels(0));
  Edges<RelativeLength> padding = Edges<RelativeLength>::all(RelativeLength::pixels(0));
  Edges<FixedLength> border_widths = Edges<FixedLength>::all(FixedLength::pixels(0));
  std::optional<FixedLength> outline_width;
  std::optional<FixedLength> outline_offset;
  std::optional<AlignItems> align_items;
  std::optional<AlignItems> align_self;
  std::optional<AlignContent> align_content;
  std::optional<AlignContent> justify_content;
  Size<RelativeLength> gap{RelativeLength::pixels(0), RelativeLength::pixels(0)};
  FlexDirection flex_direction = FlexDirection::Row;
  FlexWrap flex_wrap = FlexWrap::NoWrap;
  Length flex_basis{};
  float flex_grow = 0.0f;
  float flex_shrink = 1.0f;
  std::optional<Background> background;
  std::optional<Hsla> border_color;
  BorderStyle border_style = BorderStyle::Solid;
  std::optional<Hsla> outline_color;
  Corners<FixedLength> corner_radii = Corners<FixedLength>::all(FixedLength::pixels(0));
  std::vector<BoxShadow> box_shadow;
  TextStyleRefinement text{};
  std::optional<CursorStyle> mouse_cursor;
  std::optional<float> opacity;
  std::optional<Radians> rotation;
  std::optional<Size<float>> scale;
  std::optional<Point<Pixels>> translate;
  std::optional<Point<RelativeLength>> transform_origin;  // unset: the centre
  std::optional<std::uint16_t> grid_cols;
  std::optional<std::uint16_t> grid_cols_min_content;
  std::optional<std::uint16_t> grid_rows;
  std::optional<GridLocation> grid_location;
  std::optional<float> corner_superellipse;  // 0 when painting if unset
  std::optional<GlassType> glass_type;       // unset: no glass
  std::optional<Hsla> glass_tint;
  std::optional<LiquidGlassStyle> glass_liquid_style;
  std::optional<float> glass_background_zoom;  // 1.0 when painting if unset

  void refine(const StyleRefinement& refinement);
  Style refined(const StyleRefinement& refinement) const {
    Style copy = *this;
    copy.refine(refinement);
    return copy;
  }
  friend bool operator==(const Style&, const Style&) = default;
};

struct StyleRefinement {
  std::optional<Display> display;
  std::optional<Visibility> visibility;
  PointRefinement<Overflow> overflow;
  std::optional<FixedLength> scrollbar_width;
  std::optional<bool> allow_concurrent_scroll;
  std::optional<bool> restrict_scroll_to_axis;
  std::optional<Position> position;
  EdgesRefinement<Length> inset;
  SizeRefinement<Length> size;
  SizeRefinement<Length> min_size;
  SizeRefinement<Length> max_size;
  std::optional<float> aspect_ratio;
  EdgesRefinement<Length> margin;
  EdgesRefinement<RelativeLength> padding;
  EdgesRefinement<FixedLength> border_widths;
  std::optional<FixedLength> outline_width;
  std::optional<FixedLength> outline_offset;
  std::optional<AlignItems> align_items;
  std::optional<AlignItems> align_self;
  std::optional<AlignContent> align_content;
  std::optional<AlignContent> justify_content;
  SizeRefinement<RelativeLength> gap;
  std::optional<FlexDirection> flex_direction;
  std::optional<FlexWrap> flex_wrap;
  std::optional<Length> flex_basis;
  std::optional<float> flex_grow;
  std::optional<float> flex_shrink;
  std::optional<Background> background;
  std::optional<Hsla> border_color;
  std::optional<BorderStyle> border_style;
  std::optional<Hsla> outline_color;
  CornersRefinement<FixedLength> corner_radii;
  std::optional<std::vector<BoxShadow>> box_shadow;
  TextStyleRefinement text;
  std::optional<CursorStyle> mouse_cursor;
  std::optional<float> opacity;
  std::optional<Radians> rotation;
  std::optional<Size<float>> scale;
  std::optional<Point<Pixels>> translate;
  std::optional<Point<RelativeLength>> transform_origin;
  std::optional<std::uint16_t> grid_cols;
  std::optional<std::uint16_t> grid_cols_min_content;
  std::optional<std::uint16_t> grid_rows;
  std::optional<GridLocation> grid_location;
  std::optional<float> corner_superellipse;
  std::optional<GlassType> glass_type;
  std::optional<Hsla> glass_tint;
  std::optional<LiquidGlassStyle> glass_liquid_style;
  std::optional<float> glass_background_zoom;

  // Every set field of `other` overwrites this one's, part by part.
  void refine(const StyleRefinement& other);
  // Refines with `other` when present.
  void refine(const std::optional<StyleRefinement>& other) {
    if (other) refine(*other);
  }
  // A copy refined with `other` when present.
  StyleRefinement refined_with(const std::optional<StyleRefinement>& other) const {
    StyleRefinement copy = *this;
    copy.refine(other);
    return copy;
  }
  // Lays `base` underneath: afterwards this holds `base` refined by what this held, so every
  // field set here wins over the base.
  void refined(StyleRefinement base);
  // Refines with what `function` builds from an all-unset refinement, when present.
  void refine_with_function(const std::optional<std::function<StyleRefinement(StyleRefinement)>>& function);

  bool is_empty() const;
  // The refinement when any field is set, none otherwise.
  static std::optional<StyleRefinement> non_empty(StyleRefinement refinement);

  friend bool operator==(const StyleRefinement&, const StyleRefinement&) = default;
};

using StyleFunction = std::function<StyleRefinement(StyleRefinement)>;

// Applies the functions from the last to the first, starting from an all-unset refinement; the
// first function has the final say. An absent list gives none.
std::optional<StyleRefinement> compose_style_refinements(const std::optional<std::vector<StyleFunction>>& functions);

// The animated refinement between `a` and `b` at t: text (with interpolated colours),
// background, inset, size, margin, padding and corner radii; every other field unset.
StyleRefinement interpolate_style_refinement(const StyleRefinement& a, const StyleRefinement& b, float t);

}  // namespace dore

template <>
struct fmt::formatter<dore::StyleRefinement> : fmt::formatter<std::string_view> {
  fmt::format_context::iterator format(const dore::StyleRefinement& value, fmt::format_context& context) const;
};
