/*
 * Lets a window carry parts of the rendered frame over into the next one instead of laying them
 * out and painting them again, and runs the draws that were put off until later. Marks are list
 * lengths taken before and after a piece of work, so two of them bound a half-open range in every
 * list they cover. The reuse methods read such a range from rendered_frame_ and append it to
 * next_frame_, while truncation cuts next_frame_ back to a mark. Deferred draws go through the
 * prepaint pass first and the paint pass second, and each pass records fresh marks for a later
 * reuse.
 */
#include <algorithm>
#include <numeric>

#include "dore/window/element_bounds_sink.h"
#include "dore/window/window.h"

namespace dore {
namespace {

// Accepts an empty range, even one at the very end (start == end == len). A reversed range panics
// as well as one past the end, so callers can add the bounds to begin() afterwards.
void check_range(std::size_t start, std::size_t end, std::size_t len, const char* what) {
  if (start > end || end > len) {
    vara::panic(fmt::format("range end index {} out of range for slice of length {} ({})", end, len, what));
  }
}

// Deferred draws by priority, lowest first; equal priorities keep their order.
std::vector<std::size_t> deferred_order(const std::vector<DeferredDraw>& draws) {
  // Sorts positions and leaves the draws where they are. Priorities {2, 0, 2, 1} give the order
  // {1, 3, 0, 2}: the two draws of priority 2 stay in the order they were deferred.
  std::vector<std::size_t> order(draws.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return draws[a].priority < draws[b].priority; });
  return order;
}

}  // namespace

// Captures the surroundings by value, because the stacks and the current dispatch node will have
// moved on by the time the draw runs. The prepaint and paint marks are left for the deferred
// passes to fill in.
void Window::defer_draw(AnyElement element, Point<Pixels> absolute_offset, std::uint32_t priority) {
  DeferredDraw draw;
  draw.current_view = rendered_entity_stack_.empty() ? EntityId::null() : rendered_entity_stack_.back();
  draw.text_style_stack = text_style_stack_;
  draw.priority = priority;
  draw.parent_node = next_frame_.dispatch_tree.current_node_id();
  draw.element_id_stack = element_id_stack_;
  draw.element.emplace(std::move(element));
  draw.absolute_offset = absolute_offset;
  draw.rem_size = rem_size();
  next_frame_.deferred_draws.push_back(std::move(draw));
}

// Only lengths are read, so taking a mark changes nothing. The line layout count comes from the
// text context's cache; the other counts come from the frame being built.
PrepaintMark Window::prepaint_index() const {
  PrepaintMark mark;
  mark.hitboxes = next_frame_.hitboxes.size();
  mark.keep_clear_areas = next_frame_.keep_clear_areas.size();
  mark.tooltip_requests = next_frame_.tooltip_requests.requests.size();
  mark.deferred_draws = next_frame_.deferred_draws.size();
  mark.dispatch_nodes = next_frame_.dispatch_tree.node_count();
  mark.accessed_element_states = next_frame_.accessed_element_states.size();
  mark.line_layouts = text_context_->line_box_state_cache.key_count();
  return mark;
}

// Accessed element states and line layouts are counted here as well as in the prepaint mark,
// because both reuse_prepaint and reuse_paint carry over a range of them.
PaintMark Window::paint_index() const {
  PaintMark mark;
  mark.scene_paint_operations = next_frame_.scene.paint_operations().size();
  mark.mouse_listeners = next_frame_.mouse_listeners.size();
  mark.input_handlers = next_frame_.input_handlers.size();
  mark.cursor_styles = next_frame_.cursor_styles.size();
  mark.accessed_element_states = next_frame_.accessed_element_states.size();
  mark.tab_stops = next_frame_.tab_stops.records().size();
  mark.line_layouts = text_context_->line_box_state_cache.key_count();
  return mark;
}

// Both marks must have been taken while the rendered frame was being built, since they index its
// lists. The copies are appended to the next frame, so their positions there usually differ from
// the old ones.
void Window::reuse_prepaint(PrepaintMark start, PrepaintMark end) {
  const Frame& from = rendered_frame_;
  Frame& to = next_frame_;
  check_range(start.accessed_element_states, end.accessed_element_states, from.accessed_element_states.size(),
              "accessed element states");
  check_range(start.dispatch_nodes, end.dispatch_nodes, from.dispatch_tree.node_count(), "dispatch nodes");
  check_range(start.deferred_draws, end.deferred_draws, from.deferred_draws.size(), "deferred draws");
  check_range(start.hitboxes, end.hitboxes, from.hitboxes.size(), "hitboxes");
  check_range(start.tooltip_requests, end.tooltip_requests, from.tooltip_requests.requests.size(), "tooltip requests");

  // Hitboxes keep their ids: the reused listeners ask about exactly these.
  to.hitboxes.insert(to.hitboxes.end(), from.hitboxes.begin() + start.hitboxes, from.hitboxes.begin() + end.hitboxes);
  check_range(start.keep_clear_areas, end.keep_clear_areas, from.keep_clear_areas.size(), "keep-clear areas");
  to.keep_clear_areas.insert(to.keep_clear_areas.end(), from.keep_clear_areas.begin() + start.keep_clear_areas,
                             from.keep_clear_areas.begin() + end.keep_clear_areas);
  const std::vector<TooltipRequest>& requests = from.tooltip_requests.requests;
  to.tooltip_requests.requests.insert(to.tooltip_requests.requests.end(), requests.begin() + start.tooltip_requests,
                                      requests.begin() + end.tooltip_requests);

  to.accessed_element_states.insert(to.accessed_element_states.end(),
                                    from.accessed_element_states.begin() + start.accessed_element_states,
                                    from.accessed_element_states.begin() + end.accessed_element_states);
  // The cache gets the bare range, with no range check on this side.
  text_context_->line_box_state_cache.reuse_line_box_states(start.line_layouts, end.line_layouts);

  // The nodes were created depth first, so each one's parent is open when it is met (or lies
  // before the range: the node then goes under the current node).
  std::size_t node_shift = to.dispatch_tree.node_count();
  // Holds the old ids of copied nodes that are still open, innermost last. For nodes 4 to 7 with
  // parents 2, 4, 5 and 4, it grows to [4, 5, 6]; node 7 then pops 6 and 5 and leaves [4, 7].
  std::vector<DispatchNodeId> open;
  for (DispatchNodeId old_id = start.dispatch_nodes; old_id < end.dispatch_nodes; ++old_id) {
    const DispatchNode& old = from.dispatch_tree.node(old_id);
    while (!open.empty() && old.parent != open.back()) {
      to.dispatch_tree.pop_node();
      open.pop_back();
    }
    to.dispatch_tree.push_node();
    open.push_back(old_id);
    if (old.context) to.dispatch_tree.set_key_context(*old.context);
    if (old.focus_id) {
      to.dispatch_tree.set_focus_id(*old.focus_id);
      // The next frame learns of the focus only if the focused node is among those copied here or
      // drawn anew.
      if (focus_ == old.focus_id) to.focus = old.focus_id;
    }
    if (old.view_id) to.dispatch_tree.set_view_id(*old.view_id);
    // The listeners are copied, not moved, since the rendered frame is read as const here and
    // keeps its own.
    DispatchNode& copy = to.dispatch_tree.current_node();
    copy.key_listeners = old.key_listeners;
    copy.action_listeners = old.action_listeners;
    copy.modifiers_changed_listeners = old.modifiers_changed_listeners;
  }
  // Closes what is still open, so the tree's current node is again the one it was on entry and the
  // caller's own pushes and pops stay balanced.
  for (std::size_t i = 0; i < open.size(); ++i) to.dispatch_tree.pop_node();
  if (ElementBoundsSink* sink = element_bounds_sink(*this)) {
    sink->replayed(start.dispatch_nodes, end.dispatch_nodes, node_shift);
  }

  // The element is not copied, and its absence is what sends the draw down the reuse branch in
  // both deferred passes.
  for (std::size_t i = start.deferred_draws; i < end.deferred_draws; ++i) {
    const DeferredDraw& old = from.deferred_draws[i];
    DeferredDraw copy;
    copy.text_style_stack = old.text_style_stack;
    copy.current_view = old.current_view;
    copy.priority = old.priority;
    // Same mapping as for the nodes above: the parent's offset within the old range is kept and
    // rebased on node_shift.
    copy.parent_node = old.parent_node + node_shift - start.dispatch_nodes;
    copy.element_id_stack = old.element_id_stack;
    copy.absolute_offset = old.absolute_offset;
    // These four marks still index the rendered frame. The deferred passes reuse those ranges and
    // then overwrite the marks with positions in the next frame.
    copy.prepaint_start = old.prepaint_start;
    copy.prepaint_end = old.prepaint_end;
    copy.paint_start = old.paint_start;
    copy.paint_end = old.paint_end;
    copy.rem_size = old.rem_size;
    to.deferred_draws.push_back(std::move(copy));
  }
}

// Undoes prepaint work done since the mark was taken, in the next frame only. Passing the list's
// size as both end and length reduces each check to mark <= size, and a mark equal to the size
// removes nothing.
void Window::truncate_prepaint(PrepaintMark mark) {
  Frame& frame = next_frame_;
  check_range(mark.hitboxes, frame.hitboxes.size(), frame.hitboxes.size(), "hitboxes");
  check_range(mark.tooltip_requests, frame.tooltip_requests.requests.size(), frame.tooltip_requests.requests.size(),
              "tooltip requests");
  check_range(mark.deferred_draws, frame.deferred_draws.size(), frame.deferred_draws.size(), "deferred draws");
  check_range(mark.accessed_element_states, frame.accessed_element_states.size(), frame.accessed_element_states.size(),
              "accessed element states");
  frame.hitboxes.erase(frame.hitboxes.begin() + static_cast<std::ptrdiff_t>(mark.hitboxes), frame.hitboxes.end());
  check_range(mark.keep_clear_areas, frame.keep_clear_areas.size(), frame.keep_clear_areas.size(), "keep-clear areas");
  frame.keep_clear_areas.erase(frame.keep_clear_areas.begin() + static_cast<std::ptrdiff_t>(mark.keep_clear_areas),
                               frame.keep_clear_areas.end());
  frame.tooltip_requests.requests.erase(
      frame.tooltip_requests.requests.begin() + static_cast<std::ptrdiff_t>(mark.tooltip_requests),
      frame.tooltip_requests.requests.end());
  frame.deferred_draws.erase(frame.deferred_draws.begin() + static_cast<std::ptrdiff_t>(mark.deferred_draws),
                             frame.deferred_draws.end());
  frame.accessed_element_states.erase(
      frame.accessed_element_states.begin() + static_cast<std::ptrdiff_t>(mark.accessed_element_states),
      frame.accessed_element_states.end());
  frame.dispatch_tree.truncate(mark.dispatch_nodes);
  // An element bounds sink, when there is one, is told the same node count, so it can follow the
  // tree's truncation.
  if (ElementBoundsSink* sink = element_bounds_sink(*this)) sink->truncated(mark.dispatch_nodes);
  text_context_->line_box_state_cache.truncate_line_box_states(mark.line_layouts);
}

// Unlike reuse_prepaint, this takes the rendered frame as mutable, because mouse listeners and
// input handlers are moved out of it. The marks index the rendered frame's lists.
void Window::reuse_paint(PaintMark start, PaintMark end) {
  Frame& from = rendered_frame_;
  Frame& to = next_frame_;
  check_range(start.mouse_listeners, end.mouse_listeners, from.mouse_listeners.size(), "mouse listeners");
  check_range(start.cursor_styles, end.cursor_styles, from.cursor_styles.size(), "cursor styles");
  to.cursor_styles.insert(to.cursor_styles.end(), from.cursor_styles.begin() + start.cursor_styles,
                          from.cursor_styles.begin() + end.cursor_styles);
  // Moved: the rendered frame is emptied at the swap and never dispatches to them again. A range
  // reused twice in one frame finds emptied slots, which are left out.
  for (std::size_t i = start.mouse_listeners; i < end.mouse_listeners; ++i) {
    if (from.mouse_listeners[i]) to.mouse_listeners.push_back(std::move(from.mouse_listeners[i]));
  }
  // Moved as well; the emptied slots stay behind and keep the next frame's count in step.
  check_range(start.input_handlers, end.input_handlers, from.input_handlers.size(), "input handlers");
  for (std::size_t i = start.input_handlers; i < end.input_handlers; ++i) {
    to.input_handlers.push_back(std::move(from.input_handlers[i]));
  }
  check_range(start.accessed_element_states, end.accessed_element_states, from.accessed_element_states.size(),
              "accessed element states");
  check_range(start.tab_stops, end.tab_stops, from.tab_stops.records().size(), "tab stops");
  check_range(start.scene_paint_operations, end.scene_paint_operations, from.scene.paint_operations().size(),
              "scene paint operations");
  to.accessed_element_states.insert(to.accessed_element_states.end(),
                                    from.accessed_element_states.begin() + start.accessed_element_states,
                                    from.accessed_element_states.begin() + end.accessed_element_states);
  to.tab_stops.replay(from.tab_stops, start.tab_stops, end.tab_stops);
  text_context_->line_box_state_cache.reuse_line_box_states(start.line_layouts, end.line_layouts);
  // subspan takes an offset and a count, hence the subtraction: marks 40 and 55 replay 15
  // operations starting at 40.
  to.scene.replay(from.scene.paint_operations().subspan(start.scene_paint_operations,
                                                        end.scene_paint_operations - start.scene_paint_operations));
}

// Runs `draw_one` on each deferred draw in priority order, with the stacks and the dispatch node
// it was deferred under restored.
template <typename F>
void Window::for_each_deferred_draw(bool forbid_new_draws, F&& draw_one) {
  // The stacks are overwritten for each draw and cleared at the end, so a pass may start only when
  // no element is still on the id stack.
  if (!element_id_stack_.empty()) {
    vara::panic(fmt::format("assertion `left == right` failed\n  left: {}\n right: 0", element_id_stack_.size()));
  }
  // The order has to be worked out before the list is moved away on the next line.
  std::vector<std::size_t> order = deferred_order(next_frame_.deferred_draws);
  std::vector<DeferredDraw> draws = std::move(next_frame_.deferred_draws);
  // With the list emptied, anything deferred while drawing lands in it alone and can be detected
  // after the loop. It also makes the deferred count 0 in marks taken during the pass, so reusing
  // a deferred draw's prepaint range copies no further deferred draws.
  next_frame_.deferred_draws.clear();
  for (std::size_t index : order) {
    DeferredDraw& draw = draws[index];
    // Copied rather than moved: the draw needs its stacks again in the paint pass, and once more
    // if a later frame reuses it.
    element_id_stack_ = draw.element_id_stack;
    text_style_stack_ = draw.text_style_stack;
    next_frame_.dispatch_tree.set_active_node(draw.parent_node);
    draw_one(draw);
  }
  if (forbid_new_draws && !next_frame_.deferred_draws.empty()) {
    vara::panic("cannot call defer_draw during deferred drawing");
  }
  // The draws return in the order they were deferred, not by priority, so deferred_draws ranges in
  // marks taken earlier still select the same entries.
  next_frame_.deferred_draws = std::move(draws);
  element_id_stack_.clear();
  text_style_stack_.clear();
}

void Window::deferred_prepaint_pass(App& app) {
  for_each_deferred_draw(true, [&](DeferredDraw& draw) {
    // Kept in a local because the reuse branch still has to read the draw's old marks; the new
    // ones are stored only once the work is done.
    PrepaintMark start = prepaint_index();
    if (draw.element) {
      with_rendered_view(draw.current_view, [&] {
        // The rem size and offset captured at deferral are put in force around the prepaint, in
        // place of those of the pass.
        with_rem_size(draw.rem_size,
                      [&] { with_element_offset(draw.absolute_offset, [&] { draw.element->prepaint(*this, app); }); });
      });
    } else {
      reuse_prepaint(draw.prepaint_start, draw.prepaint_end);
    }
    draw.prepaint_start = start;
    draw.prepaint_end = prepaint_index();
  });
}

void Window::deferred_paint_pass(App& app) {
  for_each_deferred_draw(false, [&](DeferredDraw& draw) {
    // As in the prepaint pass, the old marks must survive until reuse_paint has read them. The
    // absolute offset is not applied again here.
    PaintMark start = paint_index();
    if (draw.element) {
      with_rendered_view(draw.current_view,
                         [&] { with_rem_size(draw.rem_size, [&] { draw.element->paint(*this, app); }); });
    } else {
      reuse_paint(draw.paint_start, draw.paint_end);
    }
    draw.paint_start = start;
    draw.paint_end = paint_index();
  });
}

}  // namespace dore
