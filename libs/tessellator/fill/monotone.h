// The fill of one closed outline that turns back only twice along an axis (monotone: an area
// chart along x, most curves' flattenings along one axis or the other). Its two chains from its
// first to its last point along the axis bound it, and across the axis every point between
// them is inside under either fill rule (the winding there is 1 or -1) and every other point
// outside, so one trapezoid per vertex covers it, split in two triangles where the chains cross.
// Linear in the points; the general sweep handles everything else.
#pragma once

#include <span>

#include "tessellator/path/geometry.h"

namespace tessellator::detail {

// The triangles of the outline `points` (closed, at least three), which must turn back at most
// twice along x, or along y when `along_y`, appended to `out`.
void fill_monotone(std::span<const Point> points, bool along_y, Geometry& out);

}  // namespace tessellator::detail
