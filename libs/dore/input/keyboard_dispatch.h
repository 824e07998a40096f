// Keyboard dispatch: a key event of a window travels along the focus path of the rendered
// frame. Keystrokes are first offered to key bindings in the path's key contexts; a keystroke
// that begins a longer binding is held as pending input until the next keystroke resolves the
// sequence, a focus change drops it or one second passes (only when something would happen on
// timeout: the held keys are bound themselves or may be typed text). Held keystrokes that end
// up unmatched are replayed one by one. A modifier pressed and released alone becomes a keystroke
// of its own ("shift", "control", "alt", "platform", "function").
#pragma once

#include <span>
#include <vector>

#include "dore/dispatch/dispatch_tree.h"
#include "dore/input/events.h"
#include "dore/keymap/key_binding.h"

namespace dore {

class App;
class Window;

// A held keystroke given back, with the bindings it turned out to match (possibly none).
struct Replay {
  Keystroke keystroke;
  std::vector<KeyBinding> bindings;
};

struct DispatchResult {
  std::vector<Keystroke> pending;  // the input to hold; empty when nothing is held
  bool pending_has_binding = false;
  std::vector<KeyBinding> bindings;
  std::vector<Replay> to_replay;  // oldest first
  std::vector<KeyContext> key_context_path;
};

// Matching of held keystrokes plus a new one against the tree's keymap.
DispatchResult dispatch_keystrokes(const DispatchTree& tree, std::vector<Keystroke> input, const Keystroke& keystroke,
                                   std::span<const DispatchNodeId> path);
// Splits off the longest bound prefix (replayed as its last keystroke), or the first keystroke.
std::pair<std::vector<Keystroke>, std::vector<Replay>> take_prefix_replays(const DispatchTree& tree,
                                                                           std::vector<Keystroke> input,
                                                                           std::span<const DispatchNodeId> path);
std::vector<Replay> flush_keystrokes(const DispatchTree& tree, std::vector<Keystroke> input,
                                     std::span<const DispatchNodeId> path);

// The keyboard branch of Window::dispatch_event.
void dispatch_key(Window& window, const KeyDownEvent& event, App& app);
void dispatch_key(Window& window, const KeyUpEvent& event, App& app);
void dispatch_key(Window& window, const ModifiersChangedEvent& event, App& app);

// The key contexts of the focus path of the rendered frame, root first.
std::vector<KeyContext> key_context_path(const Window& window);

}  // namespace dore
