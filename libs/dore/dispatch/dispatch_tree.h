// DispatchTree: the routing of keyboard input and actions in one frame of a window. While the
// frame is painted, elements push and pop nodes and attach key contexts, focus ids, view ids and
// listeners; the tree of the last completed frame routes input. Key and action listeners run
// along the path from the root to the focused node: capture from the root down, then bubble
// back up, until a listener stops propagation. Typed keystrokes are matched against the keymap
// under the path's context stack; deeper contexts win, and at equal depth later bindings win.
// Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

#include "dore/action/action.h"
#include "dore/dispatch/dispatch_context.h"
#include "dore/entity/entity_id.h"
#include "dore/focus/focus_map.h"
#include "dore/key_context/key_context.h"
#include "dore/keymap/keymap.h"

namespace dore {

enum class DispatchPhase : std::uint8_t { Bubble = 0, Capture = 1 };

using DispatchNodeId = std::size_t;
// Node ids from the root down to a node.
using DispatchPath = std::vector<DispatchNodeId>;

using KeyListener = std::function<void(const KeyEventRef& event, DispatchPhase phase, DispatchContext& cx)>;
using ActionListener = std::function<void(const Action& action, DispatchPhase phase, DispatchContext& cx)>;
using ModifiersChangedListener = std::function<void(const KeyEventRef& event, DispatchContext& cx)>;
// An element's action listener, called with the dispatch's window and App: elements hand theirs
// over as they are, so that a frame wraps and copies none of them.
using WindowActionListener = std::function<void(const Action& action, DispatchPhase phase, Window& window, App& app)>;

// One action listener of a node: either kind, the other one empty.
struct NodeActionListener {
  TypeId type;
  std::shared_ptr<const ActionListener> listener;
  std::shared_ptr<const WindowActionListener> window_listener;
  void operator()(const Action& action, DispatchPhase phase, DispatchContext& cx) const;
};

struct DispatchNode {
  std::optional<DispatchNodeId> parent;
  std::vector<std::shared_ptr<const KeyListener>> key_listeners;
  std::vector<NodeActionListener> action_listeners;
  std::vector<std::shared_ptr<const ModifiersChangedListener>> modifiers_changed_listeners;
  std::optional<KeyContext> context;
  std::optional<FocusId> focus_id;
  std::optional<EntityId> view_id;
};

// What matching typed keystrokes found.
struct BindingsMatch {
  std::vector<KeyBinding> bindings;  // in order of precedence
  bool pending = false;              // the input begins a longer binding
  std::vector<KeyContext> context_stack;
};

class DispatchTree {
 public:
  explicit DispatchTree(std::shared_ptr<const Keymap> keymap);

  // Building, while a frame is painted.
  DispatchNodeId push_node();
  void pop_node();
  void set_key_context(const KeyContext& context);
  void set_focus_id(FocusId id);
  void set_view_id(EntityId view);
  // Makes an existing node current again, as when a view's subtree of the last frame is reused.
  void set_active_node(DispatchNodeId node);
  DispatchNodeId current_node_id() const;
  // The contexts of the open nodes, outermost first.
  const std::vector<KeyContext>& open_context_stack() const { return context_stack_; }
  DispatchNode& current_node();

  void on_key_event(KeyListener listener);
  void on_action(TypeId action, ActionListener listener);
  void on_window_action(TypeId action, std::shared_ptr<const WindowActionListener> listener);
  void on_modifiers_changed(ModifiersChangedListener listener);

  // Queries.
  const DispatchNode& node(DispatchNodeId id) const;
  std::size_t node_count() const { return nodes_.size(); }
  DispatchPath dispatch_path(DispatchNodeId target) const;
  // The node of a focus; the root when there is none or it has no node in this tree.
  DispatchNodeId focus_node_id(std::optional<FocusId> focus) const;
  std::optional<DispatchNodeId> view_node_id(EntityId view) const;
  bool focus_contains(FocusId parent, FocusId child) const;
  std::vector<KeyContext> context_stack(std::span<const DispatchNodeId> path) const;
  BindingsMatch bindings_for_input(std::span<const Keystroke> input, std::span<const DispatchNodeId> path) const;

  // Dispatch. The context's propagation flag tells whether to go on after each listener.
  void dispatch_key_event(std::span<const DispatchNodeId> path, const KeyEventRef& event, DispatchContext& cx) const;
  void dispatch_modifiers_changed(std::span<const DispatchNodeId> path, const KeyEventRef& event,
                                  DispatchContext& cx) const;
  // Capture from the root down, then bubble up; the innermost bubble listener handles the action
  // unless it lets it propagate.
  void dispatch_action_on_node(DispatchNodeId node, const Action& action, DispatchContext& cx) const;

  // Empties the tree for the next frame; the keymap stays.
  void clear();
  // Drops the nodes from `count` on, closing those still open, as when a pass is built again.
  // Focus and view ids fall back to the last remaining node that carries them.
  void truncate(std::size_t count);

 private:
  std::shared_ptr<const Keymap> keymap_;
  std::vector<DispatchNodeId> node_stack_;
  std::vector<KeyContext> context_stack_;
  std::vector<EntityId> view_stack_;
  std::vector<DispatchNode> nodes_;
  std::unordered_map<FocusId, DispatchNodeId> focusable_node_ids_;
  std::unordered_map<EntityId, DispatchNodeId> view_node_ids_;
};

}  // namespace dore
