// The two actions that move keyboard focus through a window's tab order, bound to "tab" and
// "shift-tab" at start-up, and the step their listeners on the window's root run.
#pragma once

#include <optional>

#include "dore/action/action.h"
#include "dore/focus/tab_stop_map.h"

namespace dore::focus_tab {

DORE_ACTION(focus_tab, Tab);
DORE_ACTION(focus_tab, ShiftTab);

// For a Tab or ShiftTab action dispatched in a window: the id to focus, taken from the rendered
// frame's tab order; none when the window's focus is disabled, when the action is neither, or
// when no tab stop qualifies. Logs "tab" or "shift_tab" at debug level.
std::optional<FocusId> focus_target(const Action& action, const TabStopMap& rendered, bool focus_enabled,
                                    std::optional<FocusId> focused);

}  // namespace dore::focus_tab
