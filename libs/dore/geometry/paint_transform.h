// PaintTransform: the 2x3 affine matrix that paint operations stack, in device space.
//
// A point p maps to (a*px + b*py + tx, c*px + d*py + ty). Composing, translating, scaling and
// rotating apply the new matrix first, then the existing one. Y grows downward, so a positive
// angle turns clockwise on screen.
#pragma once

#include <cmath>

#include "dore/geometry/geometry.h"
#include "dore/geometry/units.h"

namespace dore {

struct PaintTransform {
  float a = 1, b = 0, c = 0, d = 1;
  float tx = 0, ty = 0;

  static constexpr PaintTransform identity() { return {}; }

  constexpr bool is_identity() const { return a == 1 && b == 0 && c == 0 && d == 1 && tx == 0 && ty == 0; }

  // outer x inner: `inner` is applied first.
  static constexpr PaintTransform compose(const PaintTransform& outer, const PaintTransform& inner) {
    if (inner.is_identity()) return outer;
    return {outer.a * inner.a + outer.b * inner.c,
            outer.a * inner.b + outer.b * inner.d,
            outer.c * inner.a + outer.d * inner.c,
            outer.c * inner.b + outer.d * inner.d,
            outer.a * inner.tx + outer.b * inner.ty + outer.tx,
            outer.c * inner.tx + outer.d * inner.ty + outer.ty};
  }
  constexpr PaintTransform translate(float dx, float dy) const { return compose(*this, {1, 0, 0, 1, dx, dy}); }
  constexpr PaintTransform scale(float sx, float sy) const { return compose(*this, {sx, 0, 0, sy, 0, 0}); }
  PaintTransform rotate(Radians angle) const {
    float cos = std::cos(angle.value);
    float sin = std::sin(angle.value);
    return compose(*this, {cos, -sin, sin, cos, 0, 0});
  }

  template <typename U>
  constexpr Point<U> apply(const Point<U>& point) const {
    return {U{a * point.x.value + b * point.y.value + tx}, U{c * point.x.value + d * point.y.value + ty}};
  }
  friend constexpr bool operator==(const PaintTransform&, const PaintTransform&) = default;
};

}  // namespace dore
