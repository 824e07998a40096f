// Making an interactive element a stop of its window's tab order.
#pragma once

#include <cstdint>

#include "dore/interactivity/interactivity.h"

namespace dore {

// Makes the element focusable and a tab stop at `index`; a tracked focus handle takes the index
// too. Elements with equal indexes follow the order in which the window paints them.
inline void set_tab_stop(Interactivity& block, std::int64_t index) {
  block.focusable = true;
  block.tab_index = index;
  block.tab_stop = true;
  if (block.focus_handle) block.focus_handle->set_tab_index(index);
}

// The controls of the application's kit are all reachable by Tab: one that names no tab index of
// its own is a tab stop at 0.
inline void default_tab_stop(Interactivity& block) {
  if (!block.tab_index) set_tab_stop(block, 0);
}

}  // namespace dore
