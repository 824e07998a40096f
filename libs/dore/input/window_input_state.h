// What a window keeps about input between events: the pointer, the propagation flags of the
// event being dispatched, the hit test of the rendered frame at the pointer, the pointer
// capture, and the keyboard's held modifier and pending keystroke sequence.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "dore/focus/focus_map.h"
#include "dore/hitbox/hitbox.h"
#include "dore/keymap/keystroke.h"
#include "scheduler/task/task.h"

namespace dore {

// The modifier state of the last ModifiersChanged and whether a key went down meanwhile.
struct PendingModifier {
  Modifiers modifiers;
  bool saw_keystroke = false;
};

// A keystroke prefix of a longer binding, held until the sequence resolves.
struct PendingInput {
  std::vector<Keystroke> keystrokes;
  std::optional<FocusId> focus;
  std::optional<scheduler::Task<void>> timer;  // dropping it cancels the timeout
  bool needs_timeout = false;
};

struct WindowInputState {
  Point<Pixels> mouse_position;
  // Cleared when the pointer leaves the window (or another window comes over it), set by the
  // next pointer event: while it is clear nothing in the window is hovered.
  bool pointer_inside = true;
  bool last_input_was_keyboard = false;
  // One byte, as dispatch contexts hold it; a listener clears it to stop the event.
  std::uint8_t propagate_event = 1;
  bool default_prevented = false;
  HitTestResult mouse_hit_test;
  std::optional<HitboxId> captured_hitbox;
  bool focus_enabled = true;
  std::uint64_t next_hitbox_id = 0;
  PendingModifier pending_modifier;
  std::optional<PendingInput> pending_input;
};

}  // namespace dore
