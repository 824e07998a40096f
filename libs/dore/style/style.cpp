/*
 * Folds sparse style records into full or sparse ones, and composes, blends and prints them. Both
 * refine operations run the same field walk, `refine_fields`, in which overload resolution on
 * `take` decides how a field is written. Layering a base, refining through a function and folding
 * text refinements build on those operations, while the emptiness test compares with a default
 * refinement. The formatter at the end lists the fields in the order of the walk, and neither
 * finds fields by itself, so a new field has to be added to both by hand.
 */
#include "dore/style/style.h"

#include "dore/style/refinement_debug.h"

namespace dore {

namespace {

// Writes into a plain field of `Style`. What counts is whether the source is set, not what it
// holds: a set `false` or zero still overwrites the target.
template <typename T>
void take(T& target, const std::optional<T>& source) {
  if (source) target = *source;
}
// Serves targets that are optional themselves. The overload above can't match them, because T
// would be deduced as `optional<float>` from the target and as `float` from the source.
template <typename T>
void take(std::optional<T>& target, const std::optional<T>& source) {
  if (source) target = *source;
}

// `Target` is the plain form (Point, Size, ...) or the refinement form.
template <typename Target, typename T>
void take(Target& target, const PointRefinement<T>& source) {
  // Goes back through `take` for each axis, so the same code serves plain and optional parts. A
  // source with just x set leaves the target's y as it was.
  take(target.x, source.x);
  take(target.y, source.y);
}
template <typename Target, typename T>
void take(Target& target, const SizeRefinement<T>& source) {
  take(target.width, source.width);
  take(target.height, source.height);
}
// Relies on the plain and refinement forms naming their sides alike. Refining margins of 0 with a
// source that sets `top` to 4 pixels changes `top` and leaves the other three at 0.
template <typename Target, typename T>
void take_edges(Target& target, const EdgesRefinement<T>& source) {
  take(target.top, source.top);
  take(target.right, source.right);
  take(target.bottom, source.bottom);
  take(target.left, source.left);
}
template <typename Target, typename T>
void take_corners(Target& target, const CornersRefinement<T>& source) {
  take(target.top_left, source.top_left);
  take(target.top_right, source.top_right);
  take(target.bottom_right, source.bottom_right);
  take(target.bottom_left, source.bottom_left);
}

// The shared walk of both refine operations: `Target` is Style or StyleRefinement.
template <typename Target>
void refine_fields(Target& t, const StyleRefinement& r) {
  // The `take` overloads have to stay declared above this template: they sit in an unnamed
  // namespace, where argument-dependent lookup doesn't find them at instantiation. A field missing
  // from this list would still compile, but refining would silently ignore it.
  take(t.display, r.display);
  take(t.visibility, r.visibility);
  take(t.overflow, r.overflow);
  take(t.scrollbar_width, r.scrollbar_width);
  take(t.allow_concurrent_scroll, r.allow_concurrent_scroll);
  take(t.restrict_scroll_to_axis, r.restrict_scroll_to_axis);
  take(t.position, r.position);
  take_edges(t.inset, r.inset);
  take(t.size, r.size);
  take(t.min_size, r.min_size);
  take(t.max_size, r.max_size);
  take(t.aspect_ratio, r.aspect_ratio);
  take_edges(t.margin, r.margin);
  take_edges(t.padding, r.padding);
  take_edges(t.border_widths, r.border_widths);
  take(t.outline_width, r.outline_width);
  take(t.outline_offset, r.outline_offset);
  take(t.align_items, r.align_items);
  take(t.align_self, r.align_self);
  take(t.align_content, r.align_content);
  take(t.justify_content, r.justify_content);
  take(t.gap, r.gap);
  take(t.flex_direction, r.flex_direction);
  take(t.flex_wrap, r.flex_wrap);
  take(t.flex_basis, r.flex_basis);
  take(t.flex_grow, r.flex_grow);
  take(t.flex_shrink, r.flex_shrink);
  take(t.background, r.background);
  take(t.border_color, r.border_color);
  take(t.border_style, r.border_style);
  take(t.outline_color, r.outline_color);
  take_corners(t.corner_radii, r.corner_radii);
  // With a `Style` target this overwrites the list itself. With a refinement target a set but
  // empty list stays set, so it still clears the shadows when that refinement is applied later.
  take(t.box_shadow, r.box_shadow);
  // `text` is a `TextStyleRefinement` in both targets, so one call serves both and the merging of
  // its parts is left to that type.
  t.text.refine(r.text);
  take(t.mouse_cursor, r.mouse_cursor);
  take(t.opacity, r.opacity);
  take(t.rotation, r.rotation);
  take(t.scale, r.scale);
  take(t.translate, r.translate);
  take(t.transform_origin, r.transform_origin);
  take(t.grid_cols, r.grid_cols);
  take(t.grid_cols_min_content, r.grid_cols_min_content);
  take(t.grid_rows, r.grid_rows);
  take(t.grid_location, r.grid_location);
  take(t.corner_superellipse, r.corner_superellipse);
  take(t.glass_type, r.glass_type);
  take(t.glass_tint, r.glass_tint);
  take(t.glass_liquid_style, r.glass_liquid_style);
  take(t.glass_background_zoom, r.glass_background_zoom);
}

// The `any` helpers ask whether a part is set, not whether it is non-zero: a point with x set to 0
// and y unset counts as set.
template <typename T>
bool any(const PointRefinement<T>& p) {
  return p.x || p.y;
}
template <typename T>
bool any(const SizeRefinement<T>& s) {
  return s.width || s.height;
}
template <typename T>
bool any(const EdgesRefinement<T>& e) {
  return e.top || e.right || e.bottom || e.left;
}
template <typename T>
bool any(const CornersRefinement<T>& c) {
  return c.top_left || c.top_right || c.bottom_right || c.bottom_left;
}

// `a` decides whether there is a colour. If just `a` is set, its colour holds for every t; if just
// `b` is set, the result is unset and `b` doesn't fade in.
std::optional<Hsla> interpolate_color(const std::optional<Hsla>& a, const std::optional<Hsla>& b, float t) {
  if (a && b) return Hsla::mix(*a, *b, t);
  return a;
}

}  // namespace

void Style::refine(const StyleRefinement& refinement) { refine_fields(*this, refinement); }

void StyleRefinement::refine(const StyleRefinement& other) { refine_fields(*this, other); }

// Refining `*this` with `base` directly would let the base win, so the merge runs the other way
// round, on the by-value copy. If this holds opacity 0.5 and the base holds opacity 1 and
// flex_grow 2, the result has opacity 0.5 and flex_grow 2.
void StyleRefinement::refined(StyleRefinement base) {
  base.refine(*this);
  *this = std::move(base);
}

void StyleRefinement::refine_with_function(
    const std::optional<std::function<StyleRefinement(StyleRefinement)>>& function) {
  // Both levels can be empty, and calling an empty `std::function` throws, hence the two tests.
  // The function gets a blank refinement, so it can't see the fields already set here, and what it
  // leaves unset changes nothing.
  if (function && *function) refine((*function)(StyleRefinement{}));
}

// The defaulted comparison covers each member, so new fields count without a change here. A field
// set to its usual default value, or a set but empty shadow list, makes the refinement non-empty.
bool StyleRefinement::is_empty() const { return *this == StyleRefinement{}; }

std::optional<StyleRefinement> StyleRefinement::non_empty(StyleRefinement refinement) {
  if (refinement.is_empty()) return std::nullopt;
  return refinement;
}

std::optional<StyleRefinement> compose_style_refinements(const std::optional<std::vector<StyleFunction>>& functions) {
  if (!functions) return std::nullopt;
  // A list that is present but has no functions returns this blank refinement, which is not the
  // same as the none returned for an absent list.
  StyleRefinement result;
  // For a list {A, B} this computes A(B(blank)). Each function receives the whole result so far,
  // so it can read, replace or unset what the later entries wrote.
  for (auto it = functions->rbegin(); it != functions->rend(); ++it) {
    result = (*it)(std::move(result));
  }
  return result;
}

StyleRefinement interpolate_style_refinement(const StyleRefinement& a, const StyleRefinement& b, float t) {
  StyleRefinement result;
  // Text fields other than the two colours come from `a` for every t; those of `b` are not used.
  // The copy has to come first, since the next two lines overwrite its colours.
  result.text = a.text;
  result.text.color = interpolate_color(a.text.color, b.text.color, t);
  result.text.background_color = interpolate_color(a.text.background_color, b.text.background_color, t);

  // Follows the rule of the colours: without a background in `a` the result has none, and without
  // one in `b` that of `a` stays unchanged.
  if (a.background) {
    result.background = b.background ? interpolate_background(*a.background, *b.background, t) : *a.background;
  }

  // Generic because inset and margin hold `Length` while padding holds `RelativeLength`. The
  // result takes the type of `from` without const and reference, so it can be built blank and
  // filled side by side.
  auto edges = [t](const auto& from, const auto& to) {
    std::remove_cvref_t<decltype(from)> out;
    out.top = lerp_length(from.top, to.top, t);
    out.right = lerp_length(from.right, to.right, t);
    out.bottom = lerp_length(from.bottom, to.bottom, t);
    out.left = lerp_length(from.left, to.left, t);
    return out;
  };
  result.inset = edges(a.inset, b.inset);
  result.margin = edges(a.margin, b.margin);
  result.padding = edges(a.padding, b.padding);
  result.size.width = lerp_length(a.size.width, b.size.width, t);
  result.size.height = lerp_length(a.size.height, b.size.height, t);
  result.corner_radii.top_left = lerp_length(a.corner_radii.top_left, b.corner_radii.top_left, t);
  result.corner_radii.top_right = lerp_length(a.corner_radii.top_right, b.corner_radii.top_right, t);
  result.corner_radii.bottom_right = lerp_length(a.corner_radii.bottom_right, b.corner_radii.bottom_right, t);
  result.corner_radii.bottom_left = lerp_length(a.corner_radii.bottom_left, b.corner_radii.bottom_left, t);
  return result;
}

}  // namespace dore

fmt::format_context::iterator fmt::formatter<dore::StyleRefinement>::format(const dore::StyleRefinement& r,
                                                                            fmt::format_context& context) const {
  using dore::any;
  // With just opacity 0.5 set the text is "StyleRefinement { opacity: 0.5, .. }"; with nothing set
  // it is "StyleRefinement { .. }".
  dore::RefinementDebug d("StyleRefinement");
  auto shadows = [&]() {
    std::string text = "[";
    // The chain below calls this lambda even when the list is unset, because arguments are
    // evaluated before `composite` looks at its flag. Without this test an empty optional would be
    // dereferenced; the "[]" it yields then is discarded.
    if (r.box_shadow) {
      for (std::size_t i = 0; i < r.box_shadow->size(); ++i)
        text += fmt::format("{}{}", i ? ", " : "", (*r.box_shadow)[i]);
    }
    return text + "]";
  };
  // Parts with several values go through `composite`, which takes text already formatted. A set
  // but empty shadow list is shown as "[]" and doesn't count as unset.
  d.field("display", r.display)
      .field("visibility", r.visibility)
      .composite("overflow", any(r.overflow), fmt::format("{}", r.overflow))
      .field("scrollbar_width", r.scrollbar_width)
      .field("allow_concurrent_scroll", r.allow_concurrent_scroll)
      .field("restrict_scroll_to_axis", r.restrict_scroll_to_axis)
      .field("position", r.position)
      .composite("inset", any(r.inset), fmt::format("{}", r.inset))
      .composite("size", any(r.size), fmt::format("{}", r.size))
      .composite("min_size", any(r.min_size), fmt::format("{}", r.min_size))
      .composite("max_size", any(r.max_size), fmt::format("{}", r.max_size))
      .field("aspect_ratio", r.aspect_ratio)
      .composite("margin", any(r.margin), fmt::format("{}", r.margin))
      .composite("padding", any(r.padding), fmt::format("{}", r.padding))
      .composite("border_widths", any(r.border_widths), fmt::format("{}", r.border_widths))
      .field("outline_width", r.outline_width)
      .field("outline_offset", r.outline_offset)
      .field("align_items", r.align_items)
      .field("align_self", r.align_self)
      .field("align_content", r.align_content)
      .field("justify_content", r.justify_content)
      .composite("gap", any(r.gap), fmt::format("{}", r.gap))
      .field("flex_direction", r.flex_direction)
      .field("flex_wrap", r.flex_wrap)
      .field("flex_basis", r.flex_basis)
      .field("flex_grow", r.flex_grow)
      .field("flex_shrink", r.flex_shrink)
      .field("background", r.background)
      .field("border_color", r.border_color)
      .field("border_style", r.border_style)
      .field("outline_color", r.outline_color)
      .composite("corner_radii", any(r.corner_radii), fmt::format("{}", r.corner_radii))
      .composite("box_shadow", r.box_shadow.has_value(), shadows())
      .composite("text", !r.text.is_empty(), fmt::format("{}", r.text))
      .field("mouse_cursor", r.mouse_cursor)
      .field("opacity", r.opacity)
      .field("rotation", r.rotation)
      .field("scale", r.scale)
      .field("translate", r.translate)
      .field("transform_origin", r.transform_origin)
      .field("grid_cols", r.grid_cols)
      .field("grid_cols_min_content", r.grid_cols_min_content)
      .field("grid_rows", r.grid_rows)
      .field("grid_location", r.grid_location)
      .field("corner_superellipse", r.corner_superellipse)
      .field("glass_type", r.glass_type)
      .field("glass_tint", r.glass_tint)
      .field("glass_liquid_style", r.glass_liquid_style)
      .field("glass_background_zoom", r.glass_background_zoom);
  // `finish` can be called only on an rvalue and moves the text out, so `d` is done with after
  // this.
  return fmt::format_to(context.out(), "{}", std::move(d).finish());
}
