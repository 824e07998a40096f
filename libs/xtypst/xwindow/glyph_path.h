// A glyph's outline as a filled path of the framework: font units scaled to pixels with the y
// axis flipped (font units grow upwards, window pixels downwards), from the glyph origin.
#pragma once

#include <cstdint>
#include <optional>

#include "dore/geometry/geometry.h"
#include "dore/scene/primitives.h"
#include "vara/error/error.h"
#include "xtypst/font/face.h"

namespace xtypst {

// Nothing for a glyph without an outline (a space).
vara::Result<std::optional<dore::Path<dore::Pixels>>> build_glyph_path(const Face& face, std::uint32_t glyph,
                                                                       float size, dore::Point<dore::Pixels> origin);

// The path moved by `offset`, as if it had been built there.
dore::Path<dore::Pixels> translated(const dore::Path<dore::Pixels>& path, dore::Point<dore::Pixels> offset);

}  // namespace xtypst
