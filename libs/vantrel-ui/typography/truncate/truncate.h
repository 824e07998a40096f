// The single-line label: a refinement that keeps text on one line, starting at the left, and cuts
// what does not fit with "…". The settings sidebar's tab labels use it.
//
//   label.style() = vantrel_ui::truncate(std::move(label.style()));
#pragma once

#include "dore/style/style.h"

namespace vantrel_ui {

// The refinement with justify content start, no wrapping, both overflows hidden and the "…"
// truncation (replacing any other text overflow); everything else passes through.
dore::StyleRefinement truncate(dore::StyleRefinement style);

}  // namespace vantrel_ui
