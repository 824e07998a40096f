// The typeset form of one formula: a single page whose frame holds the formula's box, the
// baseline on the page and the box's metrics. compute_paged_document parses and lays out LaTeX
// math at a size and colour; a parse or layout error comes back as the error.
#pragma once

#include <string_view>

#include "dore/color/color.h"
#include "vara/error/error.h"
#include "xtypst/font/font_set.h"
#include "xtypst/frame/frame.h"
#include "xtypst/layout/text_fallback.h"
#include "xtypst/parse/math_list.h"

namespace xtypst {

struct PagedDocument {
  Frame page;  // width × (height + depth), the baseline at `height` from the top
  float width = 0, height = 0, depth = 0;
};

struct TypesetRequest {
  float size = 16;  // pixels per em
  dore::Rgba color{0, 0, 0, 1};
  Level level = Level::Text;
  const TextFallback* fallback = nullptr;  // shapes text the math fonts cannot show
};

vara::Result<PagedDocument> compute_paged_document(const FontSet& fonts, std::string_view latex,
                                                   const TypesetRequest& request);

}  // namespace xtypst
