/*
 * Works through pointers, so a group can be split, reversed or filtered while the results still
 * land in the caller's panels. Fitting handles a changed extent; dragging splits the panels at an
 * edge and resizes each side as a group.
 */
#include "headless/components/resizer/panel_sizes.h"

#include <algorithm>
#include <cmath>

namespace headless::resizer {
namespace {

float sum(std::span<PanelSize*> panels) {
  float total = 0;
  for (const PanelSize* panel : panels) total += panel->value();
  return total;
}

float floor_of(const PanelSize& panel) { return std::max(panel.min_size.value_or(0.0f), 0.0f); }

}  // namespace

void fit_to_extent(std::span<PanelSize*> panels, float extent) {
  // An extent of 0 would squeeze the panels down to their minimums and lose their sizes.
  if (extent == 0.0f) return;
  float used = sum(panels);
  std::vector<PanelSize*> unsized;
  for (PanelSize* panel : panels) {
    if (!panel->size) unsized.push_back(panel);
  }
  for (PanelSize* panel : unsized)
    panel->size = used < extent ? (extent - used) / static_cast<float>(unsized.size()) : 0.0f;
  float total = sum(panels);
  if (total < extent) {
    std::vector<PanelSize*> growable;
    for (PanelSize* panel : panels) {
      // A panel already at its maximum is left out, so the shortfall is divided among the others.
      if (!panel->max_size || panel->value() < *panel->max_size) growable.push_back(panel);
    }
    if (growable.empty()) return;
    float k = std::round((extent - total) / static_cast<float>(growable.size()));
    for (PanelSize* panel : growable) panel->size = panel->value() + k;
  } else if (total > extent) {
    float excess = total - extent;
    // Repeats because a panel may give less than its share. For 150 and 850 with minimum 100 in
    // 800, the first round takes 50 and 100, the second the last 50 from the larger: 100 and 700.
    for (;;) {
      std::vector<PanelSize*> shrinkable;
      for (PanelSize* panel : panels) {
        if (panel->value() > floor_of(*panel)) shrinkable.push_back(panel);
      }
      if (shrinkable.empty()) return;
      float k = std::round(excess / static_cast<float>(shrinkable.size()));
      // A share that rounds to 0 would change nothing and loop forever.
      if (!(k > 0.0f)) return;
      for (PanelSize* panel : shrinkable) {
        float give = std::min(k, panel->value() - floor_of(*panel));
        panel->size = panel->value() - give;
        excess -= give;
      }
      if (excess < 0.5f) return;
    }
  }
}

float resize_panels(std::span<PanelSize*> panels, float target) {
  float total = sum(panels);
  if (target < total) {
    float change = total - target;
    for (PanelSize* panel : panels) {
      if (change <= 0.0f) break;
      float before = panel->value();
      float after = std::max(before - change, floor_of(*panel));
      // A panel already below its minimum keeps its size instead of growing while the group
      // shrinks.
      after = std::min(after, before);
      panel->size = after;
      change -= before - after;
    }
  } else {
    float change = target - total;
    for (PanelSize* panel : panels) {
      if (change <= 0.0f) break;
      float before = panel->value();
      float after = before + change;
      if (panel->max_size) after = std::max(std::min(after, *panel->max_size), before);
      panel->size = after;
      change -= after - before;
    }
  }
  return sum(panels);
}

void drag_edge(std::span<PanelSize*> panels, std::size_t index, float position, float extent) {
  if (index + 1 >= panels.size()) return;
  std::vector<PanelSize*> left(panels.begin(), panels.begin() + static_cast<std::ptrdiff_t>(index) + 1);
  // Reversed so that the panel nearest the edge gives or takes room first.
  std::reverse(left.begin(), left.end());
  std::vector<PanelSize*> right(panels.begin() + static_cast<std::ptrdiff_t>(index) + 1, panels.end());
  float left_previous = sum(left);
  if (position < left_previous) {
    float l = resize_panels(left, position);
    float r = resize_panels(right, extent - l);
    // If the right side stopped at its maximums, the left takes back what was not used.
    if (r < extent - l) resize_panels(left, extent - r);
  } else if (position > left_previous) {
    float r = resize_panels(right, extent - position);
    float l = resize_panels(left, extent - r);
    if (l < extent - r) resize_panels(right, extent - l);
  }
}

}  // namespace headless::resizer
