#include "dore/window/window.h"

#include "dore/element/drawable.h"
#include "dore/window/drag_overlay.h"
#include "dore/window/element_bounds_sink.h"
#include "dore/window/tooltip_overlay.h"

namespace dore {

void Window::mark_dirty_views() {
  std::unordered_set<EntityId> notified = invalidator_->take_dirty_views();
  const DispatchTree& tree = rendered_frame_.dispatch_tree;
  for (EntityId view : notified) {
    std::optional<DispatchNodeId> node = tree.view_node_id(view);
    while (node) {
      const DispatchNode& record = tree.node(*node);
      if (record.view_id && !dirty_views_.insert(*record.view_id).second) break;
      node = record.parent;
    }
  }
  // Entities that are no views as well: a cached view that read one of them renders anew.
  dirty_views_.insert(notified.begin(), notified.end());
  invalidator_->give_back(std::move(notified));
}

FocusPath Window::focus_path(const Frame& frame) const {
  FocusPath path;
  if (!frame.focus) return path;
  const DispatchTree& tree = frame.dispatch_tree;
  if (tree.node_count() == 0) return path;
  DispatchNodeId node = tree.focus_node_id(frame.focus);
  // The tree answers the root for a focus it has no node for.
  if (tree.node(node).focus_id != frame.focus) return path;
  for (DispatchNodeId id : tree.dispatch_path(node)) {
    if (auto focus = tree.node(id).focus_id) path.push_back(*focus);
  }
  return path;
}

ArenaClearNeeded Window::draw_frame(App& app) {
  // The frame's elements go to the App's arena; the caller clears it with the token.
  ElementArenaInstall install(app.element_arena());
  mark_dirty_views();
  app.entity_map().clear_accessed();
  invalidator_->set_dirty(false);
  // The handler the last draw gave the platform window goes back into the slot it was taken
  // from, so that a view replaying that frame's output carries it on.
  if (std::unique_ptr<PlatformInputHandler> handler = platform_window_->take_input_handler()) {
    std::vector<std::unique_ptr<PlatformInputHandler>>& handlers = rendered_frame_.input_handlers;
    if (!handlers.empty() && !handlers.back()) {
      handlers.back() = std::move(handler);
    } else {
      handlers.push_back(std::move(handler));
    }
  }
  invalidator_->set_phase(DrawPhase::Prepaint);
  placed_tooltip_.reset();

  if (!root_) vara::panic("root view should not be empty");
  Size<LayoutSpace> viewport{LayoutSpace::exact(viewport_size_.width), LayoutSpace::exact(viewport_size_.height)};
  AnyElement root = root_->into_any_element();
  root.prepaint_at_origin({}, viewport, *this, app);
  deferred_prepaint_pass(app);

  // The overlay, drawn above everything else: an in-window prompt, else the dragged value.
  std::optional<AnyElement> overlay;
  if (prompt_) {
    overlay.emplace(prompt_->into_any_element());
    overlay->prepaint_at_origin({}, viewport, *this, app);
  } else {
    overlay = prepaint_drag_overlay(*this, app);
  }

  if (!overlay) overlay = prepaint_tooltip_overlay(*this, app);

  // Paint asks hover of the hitboxes just inserted.
  input_.mouse_hit_test = pointer_hit_test(next_frame_.hitboxes);

  invalidator_->set_phase(DrawPhase::Paint);
  root.paint(*this, app);
  deferred_paint_pass(app);
  if (overlay) overlay->paint(*this, app);

  dirty_views_.clear();
  next_frame_.window_active = *active_;
  if (!next_frame_.input_handlers.empty()) {
    std::unique_ptr<PlatformInputHandler> handler = std::move(next_frame_.input_handlers.back());
    if (!handler) vara::panic("the frame's last input handler was already taken by an earlier reuse");
    platform_window_->set_input_handler(std::move(handler));
  }
  layout_engine_->clear();
  text_context_->line_box_state_cache.finish_frame();

  // States nothing accessed this frame are dropped with the old frame.
  for (const ElementStateKey& key : next_frame_.accessed_element_states) {
    if (auto old = rendered_frame_.element_states.extract(key)) {
      next_frame_.element_states.insert_or_assign(key, std::move(old.mapped()));
    }
  }

  next_frame_.scene.finish();

  invalidator_->set_phase(DrawPhase::Focus);
  FocusPath previous_path = focus_path(rendered_frame_);
  bool previous_active = rendered_frame_.window_active;
  std::swap(rendered_frame_, next_frame_);
  next_frame_.clear();
  if (ElementBoundsSink* sink = element_bounds_sink(*this)) sink->frame_finished(scale_factor_);
  FocusPath current_path = focus_path(rendered_frame_);
  if (current_path.empty() && fallback_focus_ && focus_ != fallback_focus_) {
    Frame& drawn = rendered_frame_;
    drawn.focus = *fallback_focus_;
    if (focus_path(drawn).empty()) {
      drawn.focus.reset();
    } else {
      focus_ = *fallback_focus_;
      current_path = focus_path(drawn);
    }
  }
  bool current_active = rendered_frame_.window_active;
  if (previous_path != current_path || previous_active != current_active) {
    if (!previous_path.empty() && current_path.empty()) notify_observers(focus_lost_listeners_, *this, app);
    WindowFocusEvent event{previous_active ? previous_path : FocusPath{}, current_active ? current_path : FocusPath{}};
    focus_listeners_.retain(std::monostate{}, [&](FocusListener& listener) { return listener(event, *this, app); });
  }

  reset_cursor_style();

  rendered_entities_ = app.entity_map().accessed_entities();
  app.entity_map().clear_accessed();

  refreshing_ = false;
  invalidator_->set_phase(DrawPhase::None);
  *needs_present_ = true;
  return ArenaClearNeeded(app.element_arena());
}

void Window::present() {
  platform_window_->draw(rendered_frame_.scene);
  *needs_present_ = false;
}

}  // namespace dore
