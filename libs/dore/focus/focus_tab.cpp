/*
 * Turns a Tab or ShiftTab action into a direction and asks tab_target for the id to focus; it
 * moves no focus itself.
 */
#include "dore/focus/focus_tab.h"

#include "xlog/log/log.h"

namespace dore::focus_tab {

std::optional<FocusId> focus_target(const Action& action, const TabStopMap& rendered, bool focus_enabled,
                                    std::optional<FocusId> focused) {
  bool forward;
  if (action_cast<Tab>(action) != nullptr) {
    forward = true;
  } else if (action_cast<ShiftTab>(action) != nullptr) {
    forward = false;
  } else {
    return std::nullopt;
  }
  XLOG_DEBUG("dore::components::focus_tab::focus_tab", "{}", forward ? "tab" : "shift_tab");
  // Checked after the log line, so the action is logged even when focus is disabled.
  if (!focus_enabled) return std::nullopt;
  std::optional<FocusHandle> handle = tab_target(rendered, focused, forward);
  if (!handle) return std::nullopt;
  return handle->id();
}

}  // namespace dore::focus_tab
