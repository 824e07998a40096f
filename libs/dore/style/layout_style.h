// The layout engine's form of a style: lengths resolved with the rem size and scaled into
// device pixels (fractions stay percentages, auto stays auto), enumerations mapped by name,
// grid counts turned into templates of equal tracks. Paint-only fields (visibility, colours,
// shadows, text, transforms, outlines) do not reach the engine.
#pragma once

#include "dore/geometry/units.h"
#include "dore/style/style.h"
#include "flexlayout/style/style.h"

namespace dore {

flexlayout::Style to_layout_style(const Style& style, Pixels rem_size, float scale_factor);

}  // namespace dore
