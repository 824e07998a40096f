// Points, sizes, rectangles, four-sided and four-cornered records, generic over their unit, and
// the all-optional refinement forms that style refinements hold.
//
// Plain copyable values. Comparisons use the total order of the unit (units.h). Intersections
// are not clamped: two disjoint rectangles intersect in a rectangle of negative size, which
// `Size::is_empty` reports as empty.
#pragma once

#include <optional>
#include <string>
#include <type_traits>

#include <fmt/format.h>

#include "dore/geometry/length.h"
#include "dore/geometry/units.h"

namespace dore {

// Floats go through total_cmp because the built-in `<` is false whenever a NaN takes part and sees
// -0 and 0 as equal; unit types use their own `<`. The min, max, emptiness and hit tests below
// rest on this one order.
template <typename U>
constexpr bool unit_less(const U& a, const U& b) {
  if constexpr (std::is_floating_point_v<U>) {
    return total_cmp(a, b) < 0;
  } else {
    return a < b;
  }
}
template <typename U>
constexpr U unit_min(const U& a, const U& b) {
  return unit_less(b, a) ? b : a;
}
// A positive NaN sorts above every number, so it wins here: the larger of 3 and NaN is NaN.
template <typename U>
constexpr U unit_max(const U& a, const U& b) {
  return unit_less(a, b) ? b : a;
}

// The unit a value has once multiplied by the scale factor: logical pixels become device units.
template <typename U>
struct ScaledUnit {
  using type = U;
};
// Every other unit maps to itself, so DeviceUnits scaled again stay DeviceUnits with both factors
// applied.
template <>
struct ScaledUnit<Pixels> {
  using type = DeviceUnits;
};
template <typename U>
constexpr typename ScaledUnit<U>::type scale_unit(const U& value, float factor) {
  // The product is converted back to U, so an integer loses its fraction: 3 times 1.5 gives 4.
  if constexpr (std::is_arithmetic_v<U>) {
    return value * factor;
  } else {
    // Braces refuse narrowing, so a unit that stores an integer fails to compile here rather than
    // being cut silently; `Bounds::to_device_pixels` is the way to whole pixels.
    return typename ScaledUnit<U>::type{value.value * factor};
  }
}

template <typename U>
struct Point {
  U x{};
  U y{};

  // Works on each axis alone, so the result can be a point that is neither input: (1, 9) and (4,
  // 2) give (1, 2).
  constexpr Point min(const Point& other) const { return {unit_min(x, other.x), unit_min(y, other.y)}; }
  constexpr Point max(const Point& other) const { return {unit_max(x, other.x), unit_max(y, other.y)}; }
  constexpr Point<typename ScaledUnit<U>::type> scale(float factor) const {
    return {scale_unit(x, factor), scale_unit(y, factor)};
  }
  friend constexpr Point operator+(const Point& a, const Point& b) { return {a.x + b.x, a.y + b.y}; }
  friend constexpr Point operator-(const Point& a, const Point& b) { return {a.x - b.x, a.y - b.y}; }
  friend constexpr bool operator==(const Point&, const Point&) = default;
};

// Nothing keeps the sides at or above zero; `Bounds::intersect` uses negative ones to say there is
// no overlap, so check `is_empty` before treating a size as an area.
template <typename U>
struct Size {
  U width{};
  U height{};

  // Empty when either side is at most zero under the total order: -0 is empty, +NaN is not.
  constexpr bool is_empty() const { return !unit_less(U{}, width) || !unit_less(U{}, height); }
  constexpr Size<typename ScaledUnit<U>::type> scale(float factor) const {
    return {scale_unit(width, factor), scale_unit(height, factor)};
  }
  friend constexpr bool operator==(const Size&, const Size&) = default;
};

// Selects one corner of a rectangle.
enum class Corner : std::uint8_t { TopLeft = 0, TopRight = 1, BottomLeft = 2, BottomRight = 3 };

// Stores an origin and a size, so the far edges are sums worked out on each call. Intersection and
// union turn to corners, combine them and come back through `from_corners`.
template <typename U>
struct Bounds {
  Point<U> origin{};
  Size<U> size{};

  // Subtracts without sorting: the first point has to be the top left one, or the size comes out
  // negative. `intersect` counts on that negative size being kept.
  static constexpr Bounds from_corners(const Point<U>& origin, const Point<U>& bottom_right) {
    return {origin, {bottom_right.x - origin.x, bottom_right.y - origin.y}};
  }

  constexpr U left() const { return origin.x; }
  constexpr U top() const { return origin.y; }
  constexpr U right() const { return origin.x + size.width; }
  constexpr U bottom() const { return origin.y + size.height; }
  constexpr Point<U> bottom_right() const { return {right(), bottom()}; }
  constexpr Point<U> corner(Corner which) const {
    // BottomRight leaves the switch for the return below it, which also answers for a value
    // outside the four enumerators.
    switch (which) {
      case Corner::TopLeft: return origin;
      case Corner::TopRight: return {right(), origin.y};
      case Corner::BottomLeft: return {origin.x, bottom()};
      case Corner::BottomRight: break;
    }
    return bottom_right();
  }
  constexpr Point<U> center() const { return {origin.x + size.width * 0.5f, origin.y + size.height * 0.5f}; }

  // The overlap; of negative size when the rectangles are disjoint.
  constexpr Bounds intersect(const Bounds& other) const {
    // The overlap starts at the later origin and ends at the earlier far edge. Spans 0 to 10 and
    // 20 to 30 start at 20 and end at 10, which gives width -10.
    return from_corners(origin.max(other.origin), bottom_right().min(other.bottom_right()));
  }
  // The smallest rectangle holding both.
  constexpr Bounds union_with(const Bounds& other) const {
    // An empty rectangle still counts: a default one, at the zero point, joined with origin (20,
    // 5) and size 10 by 10 gives origin (0, 0) and size 30 by 15. Start a running union from a
    // real rectangle, not from a default one.
    return from_corners(origin.min(other.origin), bottom_right().max(other.bottom_right()));
  }
  // Strict on every side: rectangles that only touch do not intersect.
  constexpr bool intersects(const Bounds& other) const {
    // Not the same as a non-empty `intersect`: a rectangle of zero width at x 5 passes the
    // horizontal tests against 0 to 10, though the overlap has width 0 and is empty.
    return unit_less(origin.x, other.right()) && unit_less(other.origin.x, right()) &&
           unit_less(origin.y, other.bottom()) && unit_less(other.origin.y, bottom());
  }
  // The origin is inside, the far edges are not.
  constexpr bool contains(const Point<U>& point) const {
    // Half-open edges give a point on a shared border to one neighbour: with 0 to 10 and 10 to 20,
    // x 10 belongs to the second. A rectangle with a zero or negative side holds no point.
    return !unit_less(point.x, origin.x) && unit_less(point.x, right()) && !unit_less(point.y, origin.y) &&
           unit_less(point.y, bottom());
  }
  constexpr bool is_empty() const { return size.is_empty(); }

  constexpr Bounds<typename ScaledUnit<U>::type> scale(float factor) const {
    return {origin.scale(factor), size.scale(factor)};
  }
  // Each component times the factor, rounded to nearest (halves away from zero), saturating.
  Bounds<PhysicalPixels> to_device_pixels(float factor) const {
    // Origin and size are rounded apart, so the far edge can move: at factor 1, origin 0.5 becomes
    // 1 and width 1.5 becomes 2, ending at 3 where the exact edge is 2.
    auto whole = [factor](const U& value) { return PhysicalPixels{round_to_i32_saturating(float_of(value) * factor)}; };
    return {{whole(origin.x), whole(origin.y)}, {whole(size.width), whole(size.height)}};
  }
  friend constexpr bool operator==(const Bounds&, const Bounds&) = default;

 private:
  static constexpr float float_of(const U& value) {
    if constexpr (std::is_arithmetic_v<U>) {
      return static_cast<float>(value);
    } else {
      return static_cast<float>(value.value);
    }
  }
};

// The braced initialisers in the methods depend on the field order top, right, bottom, left. All
// four share a type, so reordering them would swap sides without an error.
template <typename T>
struct Edges {
  T top{};
  T right{};
  T bottom{};
  T left{};

  static constexpr Edges all(const T& value) { return {value, value, value, value}; }
  // Each side resolved with the rem size.
  constexpr Edges<Pixels> to_pixels(Pixels rem_size) const requires std::is_same_v<T, FixedLength> {
    return {top.to_pixels(rem_size), right.to_pixels(rem_size), bottom.to_pixels(rem_size), left.to_pixels(rem_size)};
  }
  // Fractions of top and bottom take the reference height, of left and right the reference width.
  constexpr Edges<Pixels> to_pixels_relative(const Size<FixedLength>& reference,
                                             Pixels rem_size) const requires std::is_same_v<T, RelativeLength> {
    return {top.to_pixels(reference.height, rem_size), right.to_pixels(reference.width, rem_size),
            bottom.to_pixels(reference.height, rem_size), left.to_pixels(reference.width, rem_size)};
  }
  // Lengths have to go through `to_pixels` first: the product of a FixedLength would land in its
  // `kind`, and that does not compile.
  constexpr Edges<typename ScaledUnit<T>::type> scale(float factor) const {
    return {scale_unit(top, factor), scale_unit(right, factor), scale_unit(bottom, factor), scale_unit(left, factor)};
  }
  friend constexpr bool operator==(const Edges&, const Edges&) = default;
};

// Note the order: bottom-right before bottom-left.
template <typename T>
struct Corners {
  T top_left{};
  T top_right{};
  // Position 2 counting from zero, while `Corner` gives 2 to BottomLeft and 3 to BottomRight, so
  // an enumerator's number can't serve as an index into this record.
  T bottom_right{};
  T bottom_left{};

  static constexpr Corners all(const T& value) { return {value, value, value, value}; }
  // Radii of absolute lengths resolved with the rem size.
  constexpr Corners<Pixels> to_pixels(Pixels rem_size) const requires std::is_same_v<T, FixedLength> {
    return {top_left.to_pixels(rem_size), top_right.to_pixels(rem_size), bottom_right.to_pixels(rem_size),
            bottom_left.to_pixels(rem_size)};
  }
  // The largest of the four, under the total order.
  constexpr T max() const { return unit_max(unit_max(top_left, top_right), unit_max(bottom_right, bottom_left)); }
  // No radius beyond half the shorter side.
  constexpr Corners clamp_radii(const T& width, const T& height) const {
    // Only an upper limit: for 40 by 100 it is 20, and a radius of 30 drops to 20, while a
    // negative radius passes unchanged. A negative side makes the limit negative, and larger radii
    // follow it below zero.
    T limit = unit_min(width, height) * 0.5f;
    return {unit_min(top_left, limit), unit_min(top_right, limit), unit_min(bottom_right, limit),
            unit_min(bottom_left, limit)};
  }
  // A square corner grows too: 0 becomes `amount`. A negative amount can take radii below zero, as
  // nothing is clamped.
  constexpr Corners grow(const T& amount) const {
    return {top_left + amount, top_right + amount, bottom_right + amount, bottom_left + amount};
  }
  constexpr Corners<typename ScaledUnit<T>::type> scale(float factor) const {
    return {scale_unit(top_left, factor), scale_unit(top_right, factor), scale_unit(bottom_right, factor),
            scale_unit(bottom_left, factor)};
  }
  friend constexpr bool operator==(const Corners&, const Corners&) = default;
};

// Interpolates each side with the same progress (see length.h).
template <typename L>
Edges<L> lerp_length(const Edges<L>& from, const Edges<L>& to, float t) {
  // Each side follows its own rule: with Length, a side that is auto at either end stays at `from`
  // while the others move. `t` is passed on unclamped.
  return {lerp_length(from.top, to.top, t), lerp_length(from.right, to.right, t),
          lerp_length(from.bottom, to.bottom, t), lerp_length(from.left, to.left, t)};
}

// Refinement forms: every field optional; a set field overrides, an unset one keeps.
template <typename T>
struct PointRefinement {
  // Unset and zero differ: a set 0 is a value that overrides, and the comparison below treats it
  // as unequal to an unset field.
  std::optional<T> x;
  std::optional<T> y;
  friend bool operator==(const PointRefinement&, const PointRefinement&) = default;
};
template <typename T>
struct SizeRefinement {
  std::optional<T> width;
  std::optional<T> height;
  friend bool operator==(const SizeRefinement&, const SizeRefinement&) = default;
};
template <typename T>
struct EdgesRefinement {
  std::optional<T> top;
  std::optional<T> right;
  std::optional<T> bottom;
  std::optional<T> left;
  friend bool operator==(const EdgesRefinement&, const EdgesRefinement&) = default;
};
template <typename T>
struct CornersRefinement {
  std::optional<T> top_left;
  std::optional<T> top_right;
  std::optional<T> bottom_right;
  std::optional<T> bottom_left;
  friend bool operator==(const CornersRefinement&, const CornersRefinement&) = default;
};

namespace geometry_detail {

// "Name { a: 1, b: 2 }" with only the set fields.
template <typename... Fields>
std::string debug_set_fields(const char* name, const Fields&... fields) {
  std::string text = name;
  text += " {";
  bool first = true;
  // Each field is a pair of a name and an optional. `first` picks the separator here and the
  // closing brace later: y alone at 2.5 px gives "PointRefinement { y: 2.5 px }", no set field
  // gives "PointRefinement {}".
  auto add = [&](const auto& field) {
    if (!field.second) return;
    text += first ? " " : ", ";
    first = false;
    text += fmt::format("{}: {}", field.first, *field.second);
  };
  (add(fields), ...);
  text += first ? "}" : " }";
  return text;
}

}  // namespace geometry_detail

}  // namespace dore

// The base class only lends its `parse`. `format` writes straight to the output, so a width or
// alignment in the format string is accepted and has no effect; the other formatters here work
// alike.
template <typename U>
struct fmt::formatter<dore::Point<U>> : fmt::formatter<std::string_view> {
  auto format(const dore::Point<U>& point, fmt::format_context& context) const {
    return fmt::format_to(context.out(), "Point {{ x: {}, y: {} }}", point.x, point.y);
  }
};
template <typename U>
struct fmt::formatter<dore::Size<U>> : fmt::formatter<std::string_view> {
  auto format(const dore::Size<U>& size, fmt::format_context& context) const {
    return fmt::format_to(context.out(), "Size {{ {} \u00d7 {} }}", size.width, size.height);
  }
};
template <typename U>
struct fmt::formatter<dore::Bounds<U>> : fmt::formatter<std::string_view> {
  auto format(const dore::Bounds<U>& bounds, fmt::format_context& context) const {
    // Origin and size print through their own formatters above, so U itself has to be formattable.
    return fmt::format_to(context.out(), "Bounds {{ origin: {}, size: {} }}", bounds.origin, bounds.size);
  }
};
template <typename T>
struct fmt::formatter<dore::Edges<T>> : fmt::formatter<std::string_view> {
  auto format(const dore::Edges<T>& edges, fmt::format_context& context) const {
    return fmt::format_to(context.out(), "Edges {{ top: {}, right: {}, bottom: {}, left: {} }}", edges.top, edges.right,
                          edges.bottom, edges.left);
  }
};
template <typename T>
struct fmt::formatter<dore::Corners<T>> : fmt::formatter<std::string_view> {
  auto format(const dore::Corners<T>& corners, fmt::format_context& context) const {
    return fmt::format_to(context.out(), "Corners {{ top_left: {}, top_right: {}, bottom_right: {}, bottom_left: {} }}",
                          corners.top_left, corners.top_right, corners.bottom_right, corners.bottom_left);
  }
};
template <typename T>
struct fmt::formatter<dore::PointRefinement<T>> : fmt::formatter<std::string_view> {
  auto format(const dore::PointRefinement<T>& value, fmt::format_context& context) const {
    using F = std::pair<const char*, const std::optional<T>&>;
    // The pairs refer to the optionals without copying them. The finished string goes in as an
    // argument to "{}", so the braces it contains are not read as format fields.
    return fmt::format_to(context.out(), "{}",
                          dore::geometry_detail::debug_set_fields("PointRefinement", F{"x", value.x}, F{"y", value.y}));
  }
};
template <typename T>
struct fmt::formatter<dore::SizeRefinement<T>> : fmt::formatter<std::string_view> {
  auto format(const dore::SizeRefinement<T>& value, fmt::format_context& context) const {
    using F = std::pair<const char*, const std::optional<T>&>;
    return fmt::format_to(
        context.out(), "{}",
        dore::geometry_detail::debug_set_fields("SizeRefinement", F{"width", value.width}, F{"height", value.height}));
  }
};
template <typename T>
struct fmt::formatter<dore::EdgesRefinement<T>> : fmt::formatter<std::string_view> {
  auto format(const dore::EdgesRefinement<T>& value, fmt::format_context& context) const {
    using F = std::pair<const char*, const std::optional<T>&>;
    return fmt::format_to(
        context.out(), "{}",
        dore::geometry_detail::debug_set_fields("EdgesRefinement", F{"top", value.top}, F{"right", value.right},
                                                F{"bottom", value.bottom}, F{"left", value.left}));
  }
};
template <typename T>
struct fmt::formatter<dore::CornersRefinement<T>> : fmt::formatter<std::string_view> {
  auto format(const dore::CornersRefinement<T>& value, fmt::format_context& context) const {
    using F = std::pair<const char*, const std::optional<T>&>;
    // Listed in the field order of Corners, as the text shows the set fields in argument order.
    return fmt::format_to(context.out(), "{}",
                          dore::geometry_detail::debug_set_fields(
                              "CornersRefinement", F{"top_left", value.top_left}, F{"top_right", value.top_right},
                              F{"bottom_right", value.bottom_right}, F{"bottom_left", value.bottom_left}));
  }
};
