// Stroking a path: every sub-path becomes a band of the line width centred on it, with joins
// where segments meet and caps at the ends of open sub-paths. A sub-path of a single point
// draws only its caps (a dot for round caps, a square for square caps). Triangles of adjacent
// segments and joins may overlap.
#pragma once

#include "tessellator/path/geometry.h"
#include "tessellator/path/path.h"
#include "vara/error/error.h"

namespace tessellator {

enum class LineJoin : uint8_t { Miter, Round, Bevel };
enum class LineCap : uint8_t { Butt, Square, Round };

struct StrokeOptions {
  float line_width = 1.0f;
  float miter_limit = 4.0f;  // longest miter, in line widths, before it is bevelled
  float tolerance = 0.1f;
  LineJoin line_join = LineJoin::Miter;
  LineCap start_cap = LineCap::Butt;
  LineCap end_cap = LineCap::Butt;
};

vara::Result<Geometry> stroke(const Path& path, const StrokeOptions& options = {});

}  // namespace tessellator
