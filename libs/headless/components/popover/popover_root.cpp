/*
 * Draws a popover's trigger and, on a press or a released Enter or Space, opens the content as a
 * layer of the window. At each render PopoverRootCore finds the persistent PopoverRootRenderer by
 * id and builds a PopoverRootElement, whose prepaint records the trigger's bounds and whose paint
 * registers the listeners. Both listeners end in open_popover, which links the content to the
 * shared anchor, subscribes to its completion, pushes the layer and moves the focus.
 * on_dismiss_completed undoes this, using the focus and layer key captured at opening.
 */
#include "headless/components/popover/popover_root.h"

#include "dore/window/window.h"
#include "dore/window_root/window_root.h"
#include "headless/components/xhelper/keyed_renderer.h"
#include "headless/components/xhelper/subscribe_while.h"
#include "xlog/log/log.h"

namespace headless::popover {

namespace {

constexpr std::string_view kRootTarget = "headless::components::popover::popover_root::popover_root_like";
constexpr std::string_view kElementTarget = "headless::components::popover::popover_root::xelement";

std::string focus_debug(const std::optional<dore::FocusHandle>& focus) {
  return focus ? fmt::format("Some({})", focus->debug()) : std::string("None");
}

// Gives the focus back and removes the root's layer once its content has closed. A popup opened
// from the content (a menu row's drawer) that took the focus keeps it.
void on_dismiss_completed(const dore::WeakEntity<PopoverContentRenderer>& content_renderer,
                          dore::AnyWindowHandle handle, const dore::UniqueElementId& root_id,
                          const std::optional<dore::FocusHandle>& previous, const dore::FocusHandle& content_focus,
                          dore::App& app) {
  // A window closed meanwhile leaves nothing to do.
  (void)app.update_window(handle, [&](dore::WindowLike& like, dore::App& app) {
    if (!content_renderer.upgrade()) return;
    auto& window = static_cast<dore::Window&>(like);
    XLOG_DEBUG(kRootTarget, "on dismiss completed event");
    XLOG_DEBUG(kRootTarget, "unique_element_id={}", root_id.debug());
    std::optional<dore::FocusId> focused = window.focused();
    // The window's root holds the focus only when no control does (the content's went with it
    // while it closed): that is no other element keeping it.
    bool on_root = focused && *focused == dore::window_root(window).read(app).focus_handle().id();
    // True only when something is focused that is neither the window root nor inside the content,
    // judged by the last rendered frame's dispatch tree. With nothing focused it is false, so the
    // previous element still gets the focus back.
    bool focus_elsewhere =
        focused && !on_root && !content_focus.contains_focused(focused, window.rendered_frame().dispatch_tree);
    if (focus_elsewhere) {
      XLOG_DEBUG(kRootTarget, "focus kept by another element");
    } else if (previous) {
      XLOG_DEBUG(kRootTarget, "focus on previous element");
      XLOG_DEBUG(kRootTarget, "focus_handle={}", previous->debug());
      window.focus(previous->id());
    } else {
      window.blur();
    }
    dore::window_root(window).update(app, [&](dore::WindowRoot& root, dore::Context<dore::WindowRoot>& cx) {
      // Other layers have other keys and stay. The notification is skipped when no layer carried
      // this key.
      if (root.remove_layers(root_id) > 0) cx.notify();
    });
  });
}

// The early returns all come before the subscription and the pushed layer, so an opening that
// stops leaves no layer and no listener behind. The checks on the anchor type come before `build`,
// so a left press on a context menu's trigger does not construct any content.
void open_popover(const dore::MouseDownEvent& event, const dore::Entity<PopoverRootRenderer>& renderer,
                  const ContentBuilder& build, dore::Window& window, dore::App& app) {
  bool right = event.button.is_right();
  XLOG_DEBUG(kRootTarget, "is_button_right={}", right);
  SharedAnchor anchor = renderer.update(
      app, [](PopoverRootRenderer& r, dore::Context<PopoverRootRenderer>&) { return r.shared_anchor(); });
  // A context menu opens on a right press only.
  if (anchor->popover_anchor_type == PopoverAnchorType::Position && !right) return;

  std::optional<OpenedContent> content = build(window, app);
  // A builder may decline to open by returning no content.
  if (!content) return;
  // A left press, including the one made up for Enter or Space, leaves the last recorded point
  // alone.
  if (right) anchor->position_point = event.position;
  // The pointer is shared, not the record copied: trigger bounds written by later prepaints reach
  // the open content, so a Component panel can follow a trigger that moves.
  content->state->anchor = anchor;

  std::optional<dore::FocusHandle> previous;
  // Read before the deferred step below moves the focus into the content; read after it, this
  // would name the content itself and closing would have nowhere to return to.
  if (std::optional<dore::FocusId> focused = window.focused()) {
    previous = dore::FocusHandle::for_id(*focused, app.focus_map());
  }
  dore::FocusHandle content_focus = content->state->focus_handle;
  dore::WeakEntity<PopoverContentRenderer> weak_content_renderer = content->state->content_renderer();
  std::optional<dore::Entity<PopoverContentRenderer>> content_renderer = weak_content_renderer.upgrade();
  if (!content_renderer) return;
  // A content its owner keeps across openings (a search menu) was left dismissing by its last
  // closing: it opens as new.
  content_renderer->update(
      app, [](PopoverContentRenderer& r, dore::Context<PopoverContentRenderer>&) { r.is_dismissing = false; });
  std::optional<dore::AnyWindowHandle> handle = window.handle();
  if (!handle) return;
  // The same id is used to push the layer and, on completion, to remove it.
  dore::UniqueElementId root_id = renderer.read(app).unique_element_id;

  // The callback carries this opening's own previous focus and content focus. It holds the
  // renderer weakly, so the subscription's captures do not prolong the renderer's life.
  subscribe_while<PopoverDismissCompletedEvent>(
      app, *content_renderer,
      [weak_content_renderer, handle = *handle, root_id, previous, content_focus](
          dore::Entity<PopoverContentRenderer>, const PopoverDismissCompletedEvent&, dore::App& app) {
        on_dismiss_completed(weak_content_renderer, handle, root_id, previous, content_focus, app);
        return false;
      });

  dore::window_root(window).update(app, [&](dore::WindowRoot& root, dore::Context<dore::WindowRoot>& cx) {
    root.push_layer(root_id, content->view);
    cx.notify();
  });

  // The focus moves in a deferred step, after the layer has been pushed. That step outlives this
  // call, so it captures the window's handle rather than the `window` reference, and logs an error
  // if the window can no longer be updated.
  app.defer([handle = *handle, previous, content_focus](dore::App& app) {
    auto moved = app.update_window(handle, [&](dore::WindowLike& like, dore::App&) {
      XLOG_DEBUG(kRootTarget, "focus_handle={}", focus_debug(previous));
      XLOG_DEBUG(kRootTarget, "new_focus_handle={}", content_focus.debug());
      static_cast<dore::Window&>(like).focus(content_focus.id());
    });
    if (!moved) XLOG_ERROR(kRootTarget, "{}", moved.error());
  });
  window.refresh();
}

// The element the root renders into: its trigger, a hitbox over it, and the press that opens.
class PopoverRootElement {
 public:
  // Carries the trigger's layout node from request_layout to prepaint. It is set exactly when
  // there is a trigger, which is why prepaint may dereference it after checking the trigger alone.
  struct RequestLayoutState {
    std::optional<dore::LayoutNodeId> trigger_layout;
  };
  // Carries the hitbox from prepaint to paint under the same rule: present whenever the trigger
  // is.
  struct PrepaintState {
    std::optional<dore::Hitbox> hitbox;
  };

  PopoverRootElement(dore::Entity<PopoverRootRenderer> renderer, std::optional<dore::AnyElement> trigger,
                     std::shared_ptr<const ContentBuilder> content)
      : renderer_(std::move(renderer)), trigger_(std::move(trigger)), content_(std::move(content)) {}

  std::optional<dore::ElementId> id() const { return dore::ElementId::name(dore::SharedString::from_static("Abc")); }

  std::pair<dore::LayoutNodeId, RequestLayoutState> request_layout(const std::optional<dore::UniqueElementId>&,
                                                                   dore::Window& window, dore::App& app) {
    RequestLayoutState state;
    std::vector<dore::LayoutNodeId> children;
    if (trigger_) {
      state.trigger_layout = trigger_->request_layout(window, app);
      children.push_back(*state.trigger_layout);
    }
    // Without a trigger the node has no children and the default style.
    return {window.request_layout(dore::Style{}, children), state};
  }

  PrepaintState prepaint(const std::optional<dore::UniqueElementId>&, dore::Bounds<dore::Pixels>,
                         RequestLayoutState& layout, dore::Window& window, dore::App& app) {
    PrepaintState state;
    if (!trigger_) return state;
    trigger_->prepaint(window, app);
    // The trigger's own node is measured, not the bounds passed in for this element, so panels
    // attach to what the user sees as the trigger.
    dore::Bounds<dore::Pixels> bounds = window.layout_bounds(*layout.trigger_layout);
    XLOG_DEBUG(kElementTarget, "prepaint, popover_trigger_bounds={}", bounds);
    SharedAnchor anchor = renderer_.update(
        app, [](PopoverRootRenderer& r, dore::Context<PopoverRootRenderer>&) { return r.shared_anchor(); });
    // Written on each prepaint, whether or not a popover is open, so the record already holds the
    // bounds when a press opens one.
    anchor->component_bounds = bounds;
    state.hitbox = window.insert_hitbox(bounds, dore::HitboxBlocking::PassThrough);
    return state;
  }

  void paint(const std::optional<dore::UniqueElementId>&, dore::Bounds<dore::Pixels>, RequestLayoutState&,
             PrepaintState& prepainted, dore::Window& window, dore::App& app) {
    if (!trigger_) return;
    // On the root's own node, before the trigger's: Enter or Space released on the focused
    // trigger opens the popover as a press on it does.
    window.next_frame().dispatch_tree.on_key_event(
        [bounds = prepainted.hitbox->bounds, renderer = renderer_, content = content_](
            const dore::KeyEventRef& event, dore::DispatchPhase phase, dore::DispatchContext& cx) {
          const dore::KeyUpEvent* up = event.get<dore::KeyUpEvent>();
          // Acts on release, in the bubble phase and without modifiers, so Ctrl+Enter does not
          // open the popover.
          if (!up || phase != dore::DispatchPhase::Bubble || up->keystroke.modifiers.any()) return;
          if (up->keystroke.key != "enter" && up->keystroke.key != "space") return;
          // A handler that ran earlier can keep the popover closed by preventing the default.
          if (cx.window()->input_state().default_prevented) return;
          // The key is turned into a left press at the trigger's centre: bounds at (10, 20) sized
          // 100 by 30 give (60, 35). Being a left press, it does not open a Position root.
          dore::MouseDownEvent press{dore::MouseButton::left(), bounds.center(), {}, 1, false};
          open_popover(press, renderer, *content, *cx.window(), *cx.app());
        });
    trigger_->paint(window, app);
    // The hitbox is copied into the listener and tested against the window when the event arrives.
    // Any mouse button passes here; open_popover does the filtering by button.
    window.on_mouse_event(
        [hitbox = *prepainted.hitbox, renderer = renderer_, content = content_](
            const dore::InputEventRef& event, dore::ListenerPhase phase, dore::Window& window, dore::App& app) {
          const dore::MouseDownEvent* down = event.get<dore::MouseDownEvent>();
          if (!down || phase != dore::ListenerPhase::Bubble || !hitbox.is_hovered(window)) return;
          open_popover(*down, renderer, *content, window, app);
        });
  }

 private:
  dore::Entity<PopoverRootRenderer> renderer_;
  std::optional<dore::AnyElement> trigger_;
  std::shared_ptr<const ContentBuilder> content_;
};

}  // namespace

// Each call returns the same record once it exists. Without a configured anchor it starts from the
// default, whose type is None.
SharedAnchor PopoverRootRenderer::shared_anchor() {
  if (!shared) shared = std::make_shared<PopoverAnchor>(anchor.value_or(PopoverAnchor{}));
  return shared;
}

PopoverRootCore::PopoverRootCore(PopoverAnchorType type, vara::SourceLocation at)
    : id_(dore::ElementId::code_location(at)), anchor_(PopoverAnchor::of_type(type)) {}

// anchor() lets callers clear the optional, so it is filled again here if needed; a record made
// this way has type None, not the type given to the constructor.
void PopoverRootCore::set_corner(Corner corner) {
  if (!anchor_) anchor_.emplace();
  anchor_->component_corner = corner;
  anchor_->position_corner = corner;
}

dore::AnyElement PopoverRootCore::render(dore::Window& window, dore::App& app) {
  // The entity is created when no state exists yet under this id. It then stores the unique id, an
  // empty anchor and no shared record; the configured anchor follows just below.
  dore::Entity<PopoverRootRenderer> renderer =
      keyed_renderer<PopoverRootRenderer>(id_, window, [&](const dore::UniqueElementId& unique) {
        return app.new_entity<PopoverRootRenderer>(PopoverRootRenderer{unique, std::nullopt, nullptr});
      });
  renderer.update(app, [&](PopoverRootRenderer& r, dore::Context<PopoverRootRenderer>&) { r.anchor = anchor_; });
  // Without a content builder there is nothing to open, and no trigger is shown.
  std::optional<dore::AnyElement> trigger;
  // The factory installed by PopoverRoot::trigger gives its element away and stops the program on
  // a second call, so a root can be rendered once. Requiring content_ here also means that paint,
  // which returns early without a trigger, never registers listeners that would dereference a null
  // builder.
  if (trigger_ && content_) trigger = trigger_();
  return dore::into_any_element(PopoverRootElement(std::move(renderer), std::move(trigger), content_));
}

}  // namespace headless::popover
