// Style lists: the optional lists of style callbacks through which the styled sets style the
// parts of a component. A present list is folded from its last step to its first over an empty
// refinement, so the earlier step wins where two set one field; an absent list changes nothing.
//
// The styled sets append merging steps: each merges one fixed refinement over the style it is
// given. Lists kept across frames (the contents of open popups) take a layer instead, which
// replaces the layer of the same kind put there by an earlier frame, so repeated renders neither
// grow the list nor change its result.
#pragma once

#include <algorithm>
#include <optional>
#include <utility>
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

// A step that merges `refinement` over what it is given; `Tag` names the kind of layer.
template <typename Tag = void>
struct MergeStep {
  dore::StyleRefinement refinement;
  dore::StyleRefinement operator()(dore::StyleRefinement style) const {
    style.refine(refinement);
    return style;
  }
};

// Appends a merging step, making the list when it is absent.
inline void append_step(StyleList& list, dore::StyleRefinement refinement) {
  if (!list) list.emplace();
  list->push_back(MergeStep<>{std::move(refinement)});
}

// Drops the earlier layers of kind `Tag`, then appends this one.
template <typename Tag>
void put_layer(StyleList& list, dore::StyleRefinement refinement) {
  if (!list) list.emplace();
  std::erase_if(*list, [](const dore::StyleFunction& step) { return step.target<MergeStep<Tag>>() != nullptr; });
  list->push_back(MergeStep<Tag>{std::move(refinement)});
}

}  // namespace headless
