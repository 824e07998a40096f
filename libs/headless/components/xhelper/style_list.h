// Style lists: the optional lists of style callbacks through which the styled sets style the
// parts of a component. A present list is folded from its last step to its first over an empty
// refinement, so the earlier step wins where two set one field; an absent list changes nothing.
#pragma once

#include <optional>
#include <vector>

#include "dore/div/div.h"
#include "dore/style/style.h"

namespace headless {

using StyleList = std::optional<std::vector<dore::StyleFunction>>;

// The div's base style refined by the composed list.
inline dore::Div refine_with(dore::Div div, const StyleList& list) {
  if (auto refinement = dore::compose_style_refinements(list)) div.style().refine(*refinement);
  return div;
}

// The composed list, or an empty refinement.
inline dore::StyleRefinement composed(const StyleList& list) {
  return dore::compose_style_refinements(list).value_or(dore::StyleRefinement{});
}

}  // namespace headless
