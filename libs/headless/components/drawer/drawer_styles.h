// The size and section styles that both styled sets give their drawers. Step lengths by size step
// 0 to 4: 20, 23.75, 27.5, 38.75 and 48.75 rem, along the axis the drawer comes in on, never more
// than 80 percent of the window. Spacing k is entry k of the theme's spacing scale the caller
// passes.
#pragma once

#include <cstdint>
#include <span>

#include "dore/geometry/units.h"
#include "dore/style/style.h"
#include "headless/components/popover/popover_anchor.h"

namespace headless::drawer {

// The step length in rems; steps beyond 4 take the last.
float drawer_step_rems(std::uint8_t size);
// Top and Bottom: the height is the step length, full width; Left and Right: the width, full height.
dore::StyleRefinement drawer_size_style(dore::StyleRefinement style, popover::DrawerPlacement placement,
                                        std::uint8_t size);
dore::StyleRefinement drawer_form_entry_style(dore::StyleRefinement style, std::uint8_t size,
                                              std::span<const dore::Pixels> spacing);
dore::StyleRefinement drawer_top_section_style(dore::StyleRefinement style, std::uint8_t size,
                                               std::span<const dore::Pixels> spacing);
dore::StyleRefinement drawer_actions_section_style(dore::StyleRefinement style, std::uint8_t size,
                                                   std::span<const dore::Pixels> spacing);
dore::StyleRefinement drawer_content_section_style(dore::StyleRefinement style, std::uint8_t size,
                                                   std::span<const dore::Pixels> spacing);

}  // namespace headless::drawer
