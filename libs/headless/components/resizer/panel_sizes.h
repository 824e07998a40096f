// The arithmetic of resizable panels, on plain sizes: fitting the panels into the resizer's
// extent and moving the edge between two groups of panels. A size of none counts as 0.
#pragma once

#include <optional>
#include <span>
#include <vector>

namespace headless::resizer {

struct PanelSize {
  std::optional<float> size;
  std::optional<float> min_size;
  std::optional<float> max_size;
  float value() const { return size.value_or(0.0f); }
};

// Makes the panels add up to `extent`: panels without a size share what the others leave; a
// shortfall is spread over the panels that may grow, an excess taken from those that may shrink,
// never below a panel's minimum or below 0 (what one cannot give, the others do). Rounding may
// leave a remainder, which the flexible panel absorbs in layout.
void fit_to_extent(std::span<PanelSize*> panels, float extent);

// Brings the group to `target` in total, nearest panel first, within each panel's minimum (and
// 0) and maximum; the group's new total.
float resize_panels(std::span<PanelSize*> panels, float target);

// Moves the edge after panel `index` to `position` within `extent`, taking the room from and
// giving it to the panels on either side.
void drag_edge(std::span<PanelSize*> panels, std::size_t index, float position, float extent);

}  // namespace headless::resizer
