// Painting typeset math into a window with the framework's primitives: every glyph of the math
// faces a filled path of its outline (glyphs of the text system, for text of other scripts, its
// glyph sprites), lines stroked paths, rectangles quads, curves filled paths. Solid paints keep
// their colour and alpha; gradients and tilings are drawn black. A glyph whose path cannot be built
// is skipped (debug log "glyph, error="); blank glyphs draw nothing but move the pen.
#pragma once

#include "dore/color/color.h"
#include "dore/geometry/geometry.h"
#include "xtypst/frame/frame.h"

namespace dore {
class Window;
}

namespace xtypst {

class TypstManager;

// The page's items with the page's top-left corner at `origin`.
void paint_frame(dore::Window& window, const TypstManager& manager, const Frame& frame,
                 dore::Point<dore::Pixels> origin);

// One text run with its pen at `pen` on the baseline.
void paint_text_item(dore::Window& window, const TypstManager& manager, const TextItem& text,
                     dore::Point<dore::Pixels> pen);

// A run of the text system's glyphs (FaceId::System), drawn as that system's glyph sprites.
void paint_system_text(dore::Window& window, const TextItem& text, dore::Point<dore::Pixels> pen);

void paint_shape(dore::Window& window, const ShapeItem& shape, dore::Point<dore::Pixels> at);

dore::Hsla paint_color(const Paint& paint);

}  // namespace xtypst
