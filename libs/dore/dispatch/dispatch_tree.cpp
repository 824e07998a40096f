/*
 * Builds a tree of dispatch nodes and routes keystrokes, key events and actions through it.
 * `push_node` and `pop_node` keep a stack of open nodes, and the setters and `on_` methods attach
 * to the node on top of it, so they need one open. Nodes lie in one vector and refer to their
 * parents by index; the stacks of contexts and views follow the open nodes. Routing starts from a
 * target node, whose `dispatch_path` gives the nodes to match or call.
 */
#include "dore/dispatch/dispatch_tree.h"

#include <algorithm>

#include "dore/focus/focus_handle.h"
#include "vara/panic/panic.h"

namespace dore {
namespace {

// For example, shift with key "/" and key_char "?" matches a binding of plain "?". Failing that,
// key and modifiers must both be equal.
bool keystroke_matches(const Keystroke& typed, const Keystroke& bound) {
  // A shifted character may be bound by the character itself, without modifiers.
  if (typed.key_char && *typed.key_char != typed.key && bound.key == *typed.key_char && !bound.modifiers.any()) {
    return true;
  }
  return typed.modifiers == bound.modifiers && typed.key == bound.key;
}

bool is_no_action(const Action& action) { return action.type_id() == type_id_of<no_action::NoAction>(); }

std::vector<Keystroke> sequence_of(const KeyBinding& binding) {
  std::vector<Keystroke> out;
  out.reserve(binding.keystrokes().size());
  for (const KeyBindingKeystroke& k : binding.keystrokes()) out.push_back(k.keystroke);
  return out;
}

}  // namespace

DispatchTree::DispatchTree(std::shared_ptr<const Keymap> keymap) : keymap_(std::move(keymap)) {}

// The id is the node's index in `nodes_`, so a parent's id is always lower than those of its
// children.
DispatchNodeId DispatchTree::push_node() {
  DispatchNodeId id = nodes_.size();
  DispatchNode node;
  if (!node_stack_.empty()) node.parent = node_stack_.back();
  nodes_.push_back(std::move(node));
  node_stack_.push_back(id);
  return id;
}

void DispatchTree::pop_node() {
  if (node_stack_.empty()) vara::panic("popped a dispatch node with no node open");
  const DispatchNode& node = nodes_[node_stack_.back()];
  if (node.context) context_stack_.pop_back();
  // `set_view_id` pushes nothing when the view is already on top, so the node must carry the view
  // itself before it is popped.
  if (node.view_id && !view_stack_.empty() && view_stack_.back() == *node.view_id) view_stack_.pop_back();
  node_stack_.pop_back();
}

void DispatchTree::set_key_context(const KeyContext& context) {
  DispatchNode& node = current_node();
  // A second context on the same node replaces the first on the stack too.
  if (node.context) context_stack_.pop_back();
  node.context = context;
  context_stack_.push_back(context);
}

void DispatchTree::set_focus_id(FocusId id) {
  DispatchNodeId current = current_node_id();
  nodes_[current].focus_id = id;
  // When several nodes set the same focus id, the latest one is found by it.
  focusable_node_ids_.insert_or_assign(id, current);
}

void DispatchTree::set_view_id(EntityId view) {
  // A node nested in the same view records no view id of its own, which leaves the view mapped to
  // the outer node.
  if (!view_stack_.empty() && view_stack_.back() == view) return;
  DispatchNodeId current = current_node_id();
  nodes_[current].view_id = view;
  view_node_ids_.insert_or_assign(view, current);
  view_stack_.push_back(view);
}

// Closes open nodes until the target's parent is on top, then opens the target with its view and
// context. For a target without a parent this closes everything. The node's recorded data is
// reused, and no new node is made.
void DispatchTree::set_active_node(DispatchNodeId id) {
  const DispatchNode& target = node(id);
  while (!node_stack_.empty() && node_stack_.back() != target.parent) pop_node();
  if (!node_stack_.empty() || !target.parent) {
    node_stack_.push_back(id);
    if (target.view_id) view_stack_.push_back(*target.view_id);
    if (target.context) context_stack_.push_back(*target.context);
    return;
  }
  // The parent is not open: rebuild the stacks from the node up through its ancestors.
  for (std::optional<DispatchNodeId> at = id; at; at = nodes_[*at].parent) {
    // The walk goes from the target to the root, so all three stacks fill innermost first and are
    // reversed afterwards. They are empty at this point, because the loop above closed every open
    // node.
    const DispatchNode& n = nodes_[*at];
    node_stack_.push_back(*at);
    if (n.context) context_stack_.push_back(*n.context);
    if (n.view_id) view_stack_.push_back(*n.view_id);
  }
  std::reverse(node_stack_.begin(), node_stack_.end());
  std::reverse(context_stack_.begin(), context_stack_.end());
  std::reverse(view_stack_.begin(), view_stack_.end());
}

DispatchNodeId DispatchTree::current_node_id() const {
  if (node_stack_.empty()) vara::panic("asked for the current dispatch node with no node open");
  return node_stack_.back();
}

DispatchNode& DispatchTree::current_node() { return nodes_[current_node_id()]; }

void DispatchTree::on_key_event(KeyListener listener) {
  current_node().key_listeners.push_back(std::make_shared<const KeyListener>(std::move(listener)));
}

void NodeActionListener::operator()(const Action& action, DispatchPhase phase, DispatchContext& cx) const {
  // This kind takes references, so the context's window and App must not be null here. A node
  // entry carries one kind, and the other pointer is empty.
  if (window_listener) {
    (*window_listener)(action, phase, *cx.window(), *cx.app());
  } else {
    (*listener)(action, phase, cx);
  }
}

void DispatchTree::on_action(TypeId action, ActionListener listener) {
  current_node().action_listeners.push_back({action, std::make_shared<const ActionListener>(std::move(listener)), {}});
}

void DispatchTree::on_window_action(TypeId action, std::shared_ptr<const WindowActionListener> listener) {
  current_node().action_listeners.push_back({action, {}, std::move(listener)});
}

void DispatchTree::on_modifiers_changed(ModifiersChangedListener listener) {
  current_node().modifiers_changed_listeners.push_back(
      std::make_shared<const ModifiersChangedListener>(std::move(listener)));
}

// Panics on an id outside the tree: with 3 nodes, 0 to 2 are valid. Ids kept from before a `clear`
// or `truncate` may be out of range or name another node.
const DispatchNode& DispatchTree::node(DispatchNodeId id) const {
  if (id >= nodes_.size()) VARA_PANIC("dispatch node {} is outside the tree of {} nodes", id, nodes_.size());
  return nodes_[id];
}

DispatchPath DispatchTree::dispatch_path(DispatchNodeId target) const {
  DispatchPath path;
  // If node 3 has parent 1 and node 1 has parent 0, this collects 3, 1, 0, which is then reversed
  // to 0, 1, 3.
  for (std::optional<DispatchNodeId> at = target; at; at = node(*at).parent) path.push_back(*at);
  std::reverse(path.begin(), path.end());
  return path;
}

DispatchNodeId DispatchTree::focus_node_id(std::optional<FocusId> focus) const {
  // Node 0 is the first one pushed.
  if (!focus || focus->is_none()) return 0;
  auto at = focusable_node_ids_.find(*focus);
  return at == focusable_node_ids_.end() ? 0 : at->second;
}

std::optional<DispatchNodeId> DispatchTree::view_node_id(EntityId view) const {
  auto at = view_node_ids_.find(view);
  if (at == view_node_ids_.end()) return std::nullopt;
  return at->second;
}

bool DispatchTree::focus_contains(FocusId parent, FocusId child) const {
  // A focus contains itself even when it has no node in this tree; otherwise both need one.
  if (parent == child) return true;
  auto parent_at = focusable_node_ids_.find(parent);
  auto child_at = focusable_node_ids_.find(child);
  if (parent_at == focusable_node_ids_.end() || child_at == focusable_node_ids_.end()) return false;
  for (std::optional<DispatchNodeId> at = child_at->second; at; at = nodes_[*at].parent) {
    if (*at == parent_at->second) return true;
  }
  return false;
}

std::vector<KeyContext> DispatchTree::context_stack(std::span<const DispatchNodeId> path) const {
  std::vector<KeyContext> stack;
  for (DispatchNodeId id : path) {
    // Nodes without a context are skipped, so a position in the stack is not a position in the
    // path.
    if (const auto& context = node(id).context) stack.push_back(*context);
  }
  return stack;
}

BindingsMatch DispatchTree::bindings_for_input(std::span<const Keystroke> input,
                                               std::span<const DispatchNodeId> path) const {
  BindingsMatch result;
  result.context_stack = context_stack(path);
  const std::vector<KeyContext>& stack = result.context_stack;
  // The context stack is filled in even when nothing can match.
  if (input.empty() || !keymap_) return result;

  struct Matched {
    std::size_t depth;
    std::size_t position;
  };
  std::vector<Matched> matched;
  std::vector<std::size_t> pending;  // positions, latest first
  const std::vector<KeyBinding>& bindings = keymap_->bindings();

  for (std::size_t position = bindings.size(); position-- > 0;) {
    const KeyBinding& binding = bindings[position];
    // A binding without a predicate takes the full stack size as its depth: under three contexts
    // it gets 3 and sorts ahead of a binding that matched at depth 1.
    std::size_t depth = stack.size();
    if (const KeyBindingContextPredicate* predicate = binding.context_predicate()) {
      std::optional<std::size_t> d = predicate->depth_in(stack);
      if (!d) continue;
      depth = *d;
    }
    const auto& keystrokes = binding.keystrokes();
    // A binding shorter than the input cannot match. An equal length is a full match, and a longer
    // one whose beginning agrees is pending.
    if (keystrokes.size() < input.size()) continue;
    bool all_match = true;
    for (std::size_t i = 0; i < input.size(); ++i) {
      if (!keystroke_matches(input[i], keystrokes[i].keystroke)) {
        all_match = false;
        break;
      }
    }
    if (!all_match) continue;
    if (keystrokes.size() == input.size()) {
      matched.push_back(Matched{depth, position});
    } else {
      pending.push_back(position);
    }
  }

  // Deepest first; at equal depth the later added first (they were collected latest first).
  std::stable_sort(matched.begin(), matched.end(),
                   [](const Matched& a, const Matched& b) { return a.depth > b.depth; });

  std::optional<std::size_t> first_taken;
  for (const Matched& m : matched) {
    const KeyBinding& binding = bindings[m.position];
    if (is_no_action(binding.action())) {
      // A no-action binding with a non-zero meta is passed over. One with no meta or with zero
      // ends the list, which cuts off every binding of lower precedence.
      if (binding.meta() && *binding.meta() != 0) continue;
      break;
    }
    if (!first_taken) first_taken = m.position;
    result.bindings.push_back(binding);
  }

  std::vector<std::vector<Keystroke>> pending_sequences;
  for (auto it = pending.rbegin(); it != pending.rend(); ++it) {
    // A longer binding keeps the input pending only if it was added after the binding that takes
    // precedence. With "g" taken at position 5, "g g" at position 3 is ignored, while at position
    // 8 it counts.
    if (first_taken && *it < *first_taken) continue;
    const KeyBinding& binding = bindings[*it];
    std::vector<Keystroke> sequence = sequence_of(binding);
    auto found = std::find(pending_sequences.begin(), pending_sequences.end(), sequence);
    if (is_no_action(binding.action())) {
      // Positions rise in this loop, so a no-action binding cancels the same sequence added before
      // it, and a later binding can bring that sequence back.
      if (found != pending_sequences.end()) pending_sequences.erase(found);
    } else if (found == pending_sequences.end()) {
      pending_sequences.push_back(std::move(sequence));
    }
  }
  result.pending = !pending_sequences.empty();
  return result;
}

// The propagation flag is not set here, so the caller has to hand it over set. If it came in
// cleared, the walk would end after the first listener.
void DispatchTree::dispatch_key_event(std::span<const DispatchNodeId> path, const KeyEventRef& event,
                                      DispatchContext& cx) const {
  for (DispatchNodeId id : path) {
    // A copy: listeners may add listeners while the walk goes on.
    auto listeners = node(id).key_listeners;
    for (const auto& listener : listeners) {
      (*listener)(event, DispatchPhase::Capture, cx);
      if (!cx.propagating()) return;
    }
  }
  for (auto it = path.rbegin(); it != path.rend(); ++it) {
    // The list is fetched again for this phase, so a listener added to the node during capture is
    // called here too.
    auto listeners = node(*it).key_listeners;
    for (const auto& listener : listeners) {
      (*listener)(event, DispatchPhase::Bubble, cx);
      if (!cx.propagating()) return;
    }
  }
}

void DispatchTree::dispatch_modifiers_changed(std::span<const DispatchNodeId> path, const KeyEventRef& event,
                                              DispatchContext& cx) const {
  // Modifier changes have no capture phase; they go from the target up to the root.
  for (auto it = path.rbegin(); it != path.rend(); ++it) {
    auto listeners = node(*it).modifiers_changed_listeners;
    for (const auto& listener : listeners) {
      (*listener)(event, cx);
      if (!cx.propagating()) return;
    }
  }
}

void DispatchTree::dispatch_action_on_node(DispatchNodeId target, const Action& action, DispatchContext& cx) const {
  DispatchPath path = dispatch_path(target);
  TypeId type = action.type_id();
  // Sets the flag whatever an earlier dispatch left in it, so capture goes on until a listener
  // clears it.
  cx.propagate();
  for (DispatchNodeId id : path) {
    auto listeners = node(id).action_listeners;
    for (const NodeActionListener& listener : listeners) {
      // Listeners for other actions are passed over before the flag is touched, so they cannot
      // stop the action.
      if (listener.type != type) continue;
      listener(action, DispatchPhase::Capture, cx);
      if (!cx.propagating()) return;
    }
  }
  for (auto it = path.rbegin(); it != path.rend(); ++it) {
    auto listeners = node(*it).action_listeners;
    for (const NodeActionListener& listener : listeners) {
      if (listener.type != type) continue;
      // Handled unless the listener lets it go on.
      cx.stop_propagation();
      listener(action, DispatchPhase::Bubble, cx);
      if (!cx.propagating()) return;
    }
  }
}

// Ids start again from 0 after this, so none from the previous frame may be kept.
void DispatchTree::clear() {
  node_stack_.clear();
  context_stack_.clear();
  view_stack_.clear();
  nodes_.clear();
  focusable_node_ids_.clear();
  view_node_ids_.clear();
}

namespace {

// Drops the ids that point at dropped nodes and points each at the last remaining node that
// carries it, if any.
template <typename Id>
void drop_ids_from(std::unordered_map<Id, DispatchNodeId>& ids, std::size_t count,
                   const std::vector<DispatchNode>& nodes, std::optional<Id> DispatchNode::*field) {
  // Collected first, because erasing from the map inside the loop over it would invalidate the
  // iterator in use.
  std::vector<Id> dropped;
  for (const auto& [id, node] : ids) {
    if (node >= count) dropped.push_back(id);
  }
  for (const Id& id : dropped) {
    ids.erase(id);
    // Searching downward from the last kept node finds the latest carrier, the one that the id
    // would have mapped to before the dropped nodes were added.
    for (std::size_t i = count; i-- > 0;) {
      if (nodes[i].*field == id) {
        ids.emplace(id, i);
        break;
      }
    }
  }
}

}  // namespace

// Truncating 5 nodes to 3 keeps 0 to 2. Ids on the open stack rise from bottom to top, so closing
// can end at the first id below `count`.
void DispatchTree::truncate(std::size_t count) {
  if (count > nodes_.size()) VARA_PANIC("cannot truncate a dispatch tree of {} nodes to {}", nodes_.size(), count);
  while (!node_stack_.empty() && node_stack_.back() >= count) pop_node();
  // This has to follow the closing above, because `pop_node` still reads the node it closes.
  nodes_.erase(nodes_.begin() + static_cast<std::ptrdiff_t>(count), nodes_.end());
  drop_ids_from(focusable_node_ids_, count, nodes_, &DispatchNode::focus_id);
  drop_ids_from(view_node_ids_, count, nodes_, &DispatchNode::view_id);
}

// Kept with the tree it asks, so that focus handles need nothing of dispatch.
bool FocusHandle::contains_focused(std::optional<FocusId> focused, const DispatchTree& rendered) const {
  // A handle without a map contains nothing. Otherwise the focused id is looked up through that
  // map, and the ancestry in `rendered` decides.
  if (!map_) return false;
  std::optional<FocusHandle> handle = from_id(focused, map_);
  if (!handle) return false;
  return rendered.focus_contains(id_, handle->id());
}

}  // namespace dore
