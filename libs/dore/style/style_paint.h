// What painting an element box from its style draws, worked out without a window: the
// transformation to push, the clamped corner radii, and the glass, background, shadow, border
// and outline requests in their paint order (glass, background, shadows, border, children,
// outline). The window pushes the transformation, inserts the requests around the children and
// pops it again.
#pragma once

#include <optional>
#include <vector>

#include "dore/geometry/geometry.h"
#include "dore/geometry/paint_transform.h"
#include "dore/geometry/units.h"
#include "dore/scene/paint.h"
#include "dore/style/style.h"

namespace dore {

struct StylePaint {
  // The element's own transformation in device space (to compose onto the stack's top); none
  // when the style sets no rotation, scale or translation, or they give the identity.
  std::optional<PaintTransform> transformation;
  Corners<Pixels> corner_radii{};  // resolved and clamped to half the shorter side
  float corner_superellipse = 0;
  std::optional<GlassRequest> glass;
  std::optional<QuadRequest> background;
  std::vector<BoxShadow> box_shadow;
  std::optional<QuadRequest> border;
  std::optional<QuadRequest> outline;
};

StylePaint plan_style_paint(const Style& style, const Bounds<Pixels>& bounds, Pixels rem_size, float scale_factor);

// The transformation of `style` for `bounds`, in device space; none when it is the identity.
std::optional<PaintTransform> style_transformation(const Style& style, const Bounds<Pixels>& bounds, Pixels rem_size,
                                                   float scale_factor);

}  // namespace dore
