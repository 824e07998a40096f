// Filling a path: its sub-paths, each taken as closed, become triangles covering exactly the
// region inside under the fill rule. Triangles do not overlap, and their number grows with the
// path's vertices and crossings, not with its size; curves are flattened within the tolerance
// first.
#pragma once

#include "tessellator/path/geometry.h"
#include "tessellator/path/path.h"
#include "vara/error/error.h"

namespace tessellator {

enum class FillRule : uint8_t { NonZero, EvenOdd };

struct FillOptions {
  float tolerance = 0.1f;
  FillRule fill_rule = FillRule::NonZero;
};

vara::Result<Geometry> fill(const Path& path, const FillOptions& options = {});

}  // namespace tessellator
