// Measuring a path along its flattened outline, and cutting a stretch of it out: what dashed
// strokes are built from. A closed sub-path's length includes its closing segment.
#pragma once

#include "tessellator/path/path.h"
#include "vara/error/error.h"

namespace tessellator {

vara::Result<float> path_length(const Path& path, float tolerance);

// The part of `path` between distances `start` and `end` from its beginning, as open
// sub-paths of straight segments (one per original sub-path it touches).
vara::Result<Path> cut_path(const Path& path, float start, float end, float tolerance);

}  // namespace tessellator
