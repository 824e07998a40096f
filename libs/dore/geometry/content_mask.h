// ContentMask: the clip region of painting and hit testing.
//
// `bounds` clips; `sdf_bounds` is the rectangle whose corners `corner_radii` round (it can be
// larger than `bounds` after intersections); `corner_superellipse` is the corner shape exponent,
// 0 for none. Intersecting keeps the rounded shape of whichever mask is rounder.
#pragma once

#include "dore/geometry/geometry.h"
#include "dore/geometry/units.h"

namespace dore {

template <typename U = Pixels>
struct ContentMask {
  Bounds<U> bounds{};
  Bounds<U> sdf_bounds{};
  Corners<U> corner_radii{};
  float corner_superellipse = 0;

  // The mask of a whole window: its viewport, no rounding.
  static constexpr ContentMask whole_window(const Size<U>& viewport) {
    Bounds<U> all{{}, viewport};
    return {all, all, {}, 0};
  }

  constexpr bool has_rounded_corners() const { return unit_less(U{}, corner_radii.max()); }

  ContentMask<typename ScaledUnit<U>::type> scale(float factor) const {
    return {bounds.scale(factor), sdf_bounds.scale(factor), corner_radii.scale(factor), corner_superellipse};
  }

  // This mask (the new one) within `current`.
  constexpr ContentMask intersect(const ContentMask& current) const {
    ContentMask result;
    result.bounds = bounds.intersect(current.bounds);
    result.corner_radii = {unit_max(corner_radii.top_left, current.corner_radii.top_left),
                           unit_max(corner_radii.top_right, current.corner_radii.top_right),
                           unit_max(corner_radii.bottom_right, current.corner_radii.bottom_right),
                           unit_max(corner_radii.bottom_left, current.corner_radii.bottom_left)};
    result.corner_superellipse = total_max(corner_superellipse, current.corner_superellipse);
    bool new_rounded = has_rounded_corners();
    bool current_rounded = current.has_rounded_corners();
    if (new_rounded && current_rounded) {
      result.sdf_bounds = unit_less(corner_radii.max(), current.corner_radii.max()) ? current.sdf_bounds : sdf_bounds;
    } else if (new_rounded) {
      result.sdf_bounds = sdf_bounds;
    } else if (current_rounded) {
      result.sdf_bounds = current.sdf_bounds;
    } else {
      result.sdf_bounds = result.bounds;
    }
    return result;
  }
  friend constexpr bool operator==(const ContentMask&, const ContentMask&) = default;
};

}  // namespace dore
