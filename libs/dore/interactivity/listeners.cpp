// The frame listeners an interactive element registers at paint: small closures that capture a
// copy of the hitbox and the element's state cells and synthesise focus on press, clicks, drags,
// drops, hover tracking and the pressed state from plain pointer events.
#include <cmath>

#include "dore/input/app_input.h"
#include "dore/interactivity/interactivity.h"
#include "dore/window/window.h"

namespace dore {
namespace {

// The distance in pixels a press must exceed to become a drag, 2 when none is set. Negative,
// infinite, NaN and subnormal values become 0, with which the smallest movement starts the drag;
// 0.5 stays 0.5.
double drag_threshold_of(std::optional<float> threshold) {
  double value = threshold ? static_cast<double>(*threshold) : 2.0;
  if (value == 0.0) return value;
  if (value < 0 || !std::isfinite(value) || !std::isnormal(static_cast<float>(value))) return 0.0;
  return value;
}

// Wraps a typed callback as a listener for every mouse event that ignores other event types. It
// checks neither phase nor hover: both phases reach the callback, which gets the hitbox to decide
// for itself. The callback is called without a null check, so it must hold a function.
template <typename E>
void register_typed(Window& window, const Hitbox& hitbox, MouseEventCallback<E> callback) {
  window.on_mouse_event([hitbox, callback = std::move(callback)](const InputEventRef& event, ListenerPhase phase,
                                                                 Window& window, App& app) {
    if (const E* typed = event.get<E>()) (*callback)(*typed, phase, hitbox, window, app);
  });
}

}  // namespace

// `state` is null for an element without an id. Such an element still gets focus on press, its own
// mouse listeners, the hover tracking for styles and drops; clicks, drags, the hover listener and
// the pressed state need cells that outlive the frame and are left out.
void Interactivity::paint_listeners(const Hitbox& hitbox, InteractiveElementState* state, Window& window, App& app) {
  // The order of registration is the order in which the listeners see an event.
  paint_focus_on_press(hitbox, window);
  paint_mouse_listeners(hitbox, window);
  paint_hover_style_listener(hitbox, state, window, app);
  paint_group_hover_listener(state, window, app);
  paint_drop_listener(hitbox, window);
  // The press, drag and click listeners work on the same two cells, so these must exist before the
  // first closure copies the pointers. Cells from an earlier frame are kept, which lets a press
  // recorded then be released in this one.
  if (state && (!click_listeners.empty() || !aux_click_listeners.empty() || drag_listener)) {
    if (!state->pending_mouse_down) state->pending_mouse_down = std::make_shared<std::optional<MouseDownEvent>>();
    if (!state->clicked_state) state->clicked_state = std::make_shared<ClickedState>();
    paint_press_listener(hitbox, *state, window);
    if (drag_listener) paint_drag_listener(hitbox, *state, window);
    paint_keyboard_click_listener(hitbox, window);
    paint_click_listener(hitbox, *state, window);
  }
  if (state && hover_listener) paint_hover_listener(hitbox, *state, window);
  if (state) paint_pressed_state_listeners(hitbox, *state, window, app);
}

// Focuses the element when a press lands on it and nothing prevented the default.
void Interactivity::paint_focus_on_press(const Hitbox& hitbox, Window& window) {
  if (focus_handle) {
    window.on_mouse_event(
        [hitbox, focus = focus_handle->id()](const InputEventRef& event, ListenerPhase phase, Window& window, App&) {
          // The button is not looked at, so any press over the element focuses it.
          if (phase != ListenerPhase::Bubble || !event.get<MouseDownEvent>()) return;
          if (hitbox.is_hovered(window) && !window.input_state().default_prevented) {
            window.focus(focus);
            // Claims the press: a focus listener of another element that runs after this one for
            // the same event leaves the focus where it is.
            window.input_state().default_prevented = true;
          }
        });
  }
}

// The element's own typed mouse listeners.
void Interactivity::paint_mouse_listeners(const Hitbox& hitbox, Window& window) {
  for (auto& listener : mouse_down_listeners) register_typed(window, hitbox, std::move(listener));
  for (auto& listener : mouse_up_listeners) register_typed(window, hitbox, std::move(listener));
  for (auto& listener : mouse_move_listeners) register_typed(window, hitbox, std::move(listener));
  for (auto& listener : scroll_wheel_listeners) register_typed(window, hitbox, std::move(listener));
  // The moves above left null callbacks in the vectors. Clearing them keeps a null from being
  // registered and called.
  mouse_down_listeners.clear();
  mouse_up_listeners.clear();
  mouse_move_listeners.clear();
  scroll_wheel_listeners.clear();
}

// Tracks the hover of the element's own hitbox for its hover style.
void Interactivity::paint_hover_style_listener(const Hitbox& hitbox, InteractiveElementState* state, Window& window,
                                               App& app) {
  bool drag_styles =
      has_active_drag(app) && (!styles.drag_over_styles.empty() || !styles.group_drag_over_styles.empty());
  if (styles.hover_style || styles.base_style.mouse_cursor || drag_styles) {
    // The cell is the element's own record of its last hover answer, which this listener compares
    // with and updates.
    std::shared_ptr<HoverState> cell = (styles.hover_style && state) ? state->hover_state : nullptr;
    EntityId view = window.current_view();
    window.on_mouse_event(
        [hitbox, cell, view](const InputEventRef& event, ListenerPhase phase, Window& window, App& app) {
          bool exited = event.get<MouseExitedEvent>() != nullptr;
          // Capture comes before bubble, so a bubble listener that stops the event cannot leave
          // the hover out of date.
          if (phase != ListenerPhase::Capture || !(event.get<MouseMoveEvent>() || exited) || !cell) return;
          // The pointer left the window (or another window came over it): nothing here is hovered.
          bool hovered = !exited && hitbox.is_hovered(window);
          // Notifies on a change alone: many moves inside the element redraw its view once, on
          // entry.
          if (cell->element != hovered) {
            cell->element = hovered;
            app.notify(view);
          }
        });
  }
}

// Tracks the hover of the group's hitbox for the group-hover style.
void Interactivity::paint_group_hover_listener(InteractiveElementState* state, Window& window, App& app) {
  if (styles.group_hover_style) {
    // The name is resolved now and the id captured, so the listener stays with the group hitbox
    // found at paint. When none is found under the name, nothing is registered.
    if (std::optional<HitboxId> group_id = group_hitboxes(app).top(styles.group_hover_style->group)) {
      std::shared_ptr<HoverState> cell = state ? state->hover_state : nullptr;
      EntityId view = window.current_view();
      window.on_mouse_event([group_id = *group_id, cell, view](const InputEventRef& event, ListenerPhase phase,
                                                               Window& window, App& app) {
        bool exited = event.get<MouseExitedEvent>() != nullptr;
        if (phase != ListenerPhase::Capture || !(event.get<MouseMoveEvent>() || exited)) return;
        bool hovered = !exited && group_id.is_hovered(window);
        // With a cell, entering and leaving each notify once. Without one there is no last answer
        // to compare with, so every move over the group notifies: three moves inside give three
        // notifications instead of one.
        if (cell) {
          if (cell->group != hovered) {
            cell->group = hovered;
            app.notify(view);
          }
        } else if (hovered) {
          app.notify(view);
        }
      });
    }
  }
}

// Hands a dragged value released over the element to the first drop listener of its type.
void Interactivity::paint_drop_listener(const Hitbox& hitbox, Window& window) {
  if (!drop_listeners.empty()) {
    // The listeners move into the closure, while the filter is a shared pointer and is copied, so
    // the block keeps its own.
    window.on_mouse_event([hitbox, listeners = std::move(drop_listeners), filter = drop_filter](
                              const InputEventRef& event, ListenerPhase phase, Window& window, App& app) {
      if (phase != ListenerPhase::Bubble || !event.get<MouseUpEvent>()) return;
      // A reference to the app's slot, not a copy, so the checks in the loop see the drag as it is
      // after a filter has run.
      std::optional<DragState>& drag = active_drag(app);
      if (!drag || !hitbox.is_hovered(window)) return;
      for (const auto& [type, callback] : listeners) {
        // The filter gets the app and may end the drag, hence the repeated test for an empty slot.
        // The type must match before the untyped value reaches a callback that expects its own
        // type.
        if (!drag || drag->type != type) continue;
        // A rejected value stays dragged, so that an ancestor that accepts it can take it.
        if (filter && !(*filter)(drag->value.get(), window, app)) continue;
        // Takes the drag out of the slot before the callback, which therefore sees no active drag
        // and may start a new one. `taken` keeps the value alive during the call.
        DragState taken = std::move(*drag);
        drag.reset();
        (*callback)(taken.value.get(), window, app);
        window.refresh();
        // Stops the release here, and the return skips the remaining listeners, so one release
        // delivers the value once.
        window.input_state().propagate_event = 0;
        return;
      }
    });
    drop_listeners.clear();
  }
}

// Records a press on the element, the start of a click or a drag.
void Interactivity::paint_press_listener(const Hitbox& hitbox, InteractiveElementState& state, Window& window) {
  // A left press is recorded for any element that gets here, other buttons only when there are aux
  // click listeners to receive them.
  window.on_mouse_event([hitbox, pending = state.pending_mouse_down, has_aux = !aux_click_listeners.empty()](
                            const InputEventRef& event, ListenerPhase phase, Window& window, App&) {
    const MouseDownEvent* down = event.get<MouseDownEvent>();
    if (phase != ListenerPhase::Bubble || !down) return;
    if ((down->button == MouseButton::left() || has_aux) && hitbox.is_hovered(window)) {
      *pending = *down;
      window.refresh();
    }
  });
}

// Starts the drag once a recorded left press moves beyond the threshold.
void Interactivity::paint_drag_listener(const Hitbox& hitbox, InteractiveElementState& state, Window& window) {
  // Behind a shared pointer because the closure is not mutable yet has to empty it: the payload
  // can be taken once, and a later move finds nothing to start.
  auto listener = std::make_shared<std::optional<DragListener>>(std::move(drag_listener));
  drag_listener.reset();
  window.on_mouse_event([hitbox, pending = state.pending_mouse_down, listener, clicked = state.clicked_state,
                         threshold = drag_threshold_of(drag_threshold), cursor = styles.base_style.mouse_cursor](
                            const InputEventRef& event, ListenerPhase phase, Window& window, App& app) {
    const MouseMoveEvent* move = event.get<MouseMoveEvent>();
    // Needs a press recorded by the press listener, and stands back while any drag is active, so
    // two elements cannot both start one.
    if (phase != ListenerPhase::Bubble || !move || !pending->has_value() || has_active_drag(app)) return;
    Point<Pixels> from = (*pending)->position;
    double dx = move->position.x.value - from.x.value;
    double dy = move->position.y.value - from.y.value;
    // Straight-line distance, with the threshold itself still a press. With the default of 2, a
    // move from (10, 10) to (11, 11) is about 1.41 and does nothing; one to (12, 11) is about 2.24
    // and starts the drag.
    if (std::sqrt(dx * dx + dy * dy) <= threshold) return;
    std::optional<DragListener> drag = std::move(*listener);
    listener->reset();
    if (!drag) return;
    // The recorded press can be of another button when the element has aux click listeners; it
    // does not drag.
    if ((*pending)->button != MouseButton::left()) return;
    *clicked = ClickedState{};
    // The pointer's place within the element: at (110, 45) over an element whose origin is (100,
    // 40) the offset is (10, 5).
    Point<Pixels> offset = move->position - hitbox.bounds.origin;
    AnyView view = drag->constructor(drag->value.get(), offset, window, app);
    active_drag(app).emplace(DragState{drag->value, drag->type, std::move(view), offset, cursor});
    // Forgetting the press keeps the release that ends the drag from also being a click, since the
    // click listener then finds nothing pending.
    pending->reset();
    window.refresh();
    window.input_state().propagate_event = 0;
  });
}

// Synthesises a click from "enter" or "space" released on the focused element.
void Interactivity::paint_keyboard_click_listener(const Hitbox& hitbox, Window& window) {
  // Focus is tested at paint, not when the key arrives, so the listener exists just in frames
  // painted while the element has the focus. The click listeners are copied because the mouse
  // click listener, registered next, needs them too.
  if (focus_handle && window.focused() == focus_handle->id() && !click_listeners.empty()) {
    window.next_frame().dispatch_tree.on_key_event(
        [listeners = click_listeners, bounds = hitbox.bounds](const KeyEventRef& event, DispatchPhase phase,
                                                              DispatchContext& cx) {
          const KeyUpEvent* up = event.get<KeyUpEvent>();
          // Acts on the release, so a held key that repeats still gives one click. A prevented
          // default suppresses it.
          if (phase != DispatchPhase::Bubble || !up || cx.window()->input_state().default_prevented) return;
          // With any modifier held, such as shift with enter, the key is left to others.
          if (up->keystroke.modifiers.any()) return;
          std::optional<ClickEvent::Key> key;
          if (up->keystroke.key == "enter") key = ClickEvent::Key::Enter;
          if (up->keystroke.key == "space") key = ClickEvent::Key::Space;
          if (!key) return;
          // There is no pointer position, so the event carries the element's bounds and the key
          // instead.
          ClickEvent click{ClickEvent::Keyboard{bounds, *key}};
          for (const ClickCallback& listener : listeners) (*listener)(click, *cx.window(), *cx.app());
        });
  }
}

// Synthesises a click from a recorded press and a release over the element.
void Interactivity::paint_click_listener(const Hitbox& hitbox, InteractiveElementState& state, Window& window) {
  // Works in two steps on the same release: capture moves the press from the shared cell into
  // `remembered`, bubble turns it into a click. The closure is mutable for that hand-over.
  window.on_mouse_event([hitbox, pending = state.pending_mouse_down, clicks = click_listeners,
                         aux = aux_click_listeners, remembered = std::optional<MouseDownEvent>()](
                            const InputEventRef& event, ListenerPhase phase, Window& window, App& app) mutable {
    const MouseUpEvent* up = event.get<MouseUpEvent>();
    if (!up) return;
    if (phase == ListenerPhase::Capture) {
      // Any release ends the recorded press, but it is remembered only when the pointer is over
      // the element. Press inside and release outside: the cell is emptied, nothing is remembered
      // and no click follows.
      if (pending->has_value()) {
        if (hitbox.is_hovered(window)) remembered = **pending;
        pending->reset();
        window.refresh();
      }
      return;
    }
    if (!remembered) return;
    MouseDownEvent down = *remembered;
    // Emptied before the callbacks run, so the same press cannot click a second time.
    remembered.reset();
    ClickEvent click{ClickEvent::Mouse{down, *up}};
    // The button of the press picks the list: left goes to the click listeners, any other to the
    // aux ones.
    for (const ClickCallback& listener : down.button == MouseButton::left() ? clicks : aux) {
      (*listener)(click, window, app);
    }
  });
}

// Tells the hover listener when the pointer enters or leaves the element, outside presses
// and drags.
void Interactivity::paint_hover_listener(const Hitbox& hitbox, InteractiveElementState& state, Window& window) {
  if (!state.hover_listener_state) state.hover_listener_state = std::make_shared<bool>(false);
  // Also created here, because an element with a hover listener may have no click or drag listener
  // to have made the cell.
  if (!state.pending_mouse_down) state.pending_mouse_down = std::make_shared<std::optional<MouseDownEvent>>();
  window.on_mouse_event(
      [hitbox, seen = state.hover_listener_state, pending = state.pending_mouse_down, callback = hover_listener](
          const InputEventRef& event, ListenerPhase phase, Window& window, App& app) {
        if (phase != ListenerPhase::Bubble || !event.get<MouseMoveEvent>()) return;
        // A recorded press or a drag counts as not hovered. Press inside and move: the listener
        // hears false; release and move again inside: it hears true. Nothing is told until the
        // pointer moves.
        bool now = hitbox.is_hovered(window) && !pending->has_value() && !has_active_drag(app);
        if (now != *seen) {
          *seen = now;
          (*callback)(now, window, app);
        }
      });
}

// The pressed state: cleared by any release, set by a press over the element or its group.
void Interactivity::paint_pressed_state_listeners(const Hitbox& hitbox, InteractiveElementState& state, Window& window,
                                                  App& app) {
  if (!state.clicked_state) state.clicked_state = std::make_shared<ClickedState>();
  auto clicked = state.clicked_state;
  // Clears on a release anywhere, without a hover test, so letting go outside the element does not
  // leave it pressed. The refresh is skipped when nothing was pressed.
  window.on_mouse_event([clicked](const InputEventRef& event, ListenerPhase phase, Window& window, App&) {
    if (phase != ListenerPhase::Capture || !event.get<MouseUpEvent>()) return;
    if (clicked->group || clicked->element) {
      *clicked = ClickedState{};
      window.refresh();
    }
  });
  // Stays empty without a group-active style or a hitbox for its group; the press then counts for
  // the element alone.
  std::optional<HitboxId> group_id;
  if (styles.group_active_style) group_id = group_hitboxes(app).top(styles.group_active_style->group);
  window.on_mouse_event(
      [hitbox, clicked, group_id](const InputEventRef& event, ListenerPhase phase, Window& window, App&) {
        // A press whose default was prevented before this listener runs does not show as pressed.
        if (phase != ListenerPhase::Bubble || !event.get<MouseDownEvent>() || window.input_state().default_prevented) {
          return;
        }
        bool group = group_id && group_id->is_hovered(window);
        bool element = hitbox.is_hovered(window);
        // A press elsewhere leaves the cell alone. One over the group but beside the element
        // stores group true and element false, so the two styles can differ.
        if (group || element) {
          *clicked = ClickedState{group, element};
          window.refresh();
        }
      });
}

// Adds wheel movement to the shared offset cell, which must exist because the closure dereferences
// it. The sum is not clamped here; that is left to prepaint, which knows the content size.
void Interactivity::paint_scroll_listener(const Hitbox& hitbox, const Style& style, Window& window) {
  // Resolved at paint, while the element's text style can be read from the window; wheel deltas
  // given in lines are converted with it later.
  Pixels line_height = window.text_style().line_height_in_pixels(window.rem_size());
  window.on_mouse_event([hitbox, view = window.current_view(), offset = scroll_offset, overflow = style.overflow,
                         restrict = style.restrict_scroll_to_axis, concurrent = style.allow_concurrent_scroll,
                         line_height](const InputEventRef& event, ListenerPhase phase, Window& window, App& app) {
    const ScrollWheelEvent* wheel = event.get<ScrollWheelEvent>();
    if (phase != ListenerPhase::Bubble || !wheel) return;
    Point<Pixels> delta = wheel->delta.to_pixels(line_height);
    bool has_x = !(delta.x.value == 0.0f);
    bool has_y = !(delta.y.value == 0.0f);
    if (!hitbox.id.should_handle_scroll(delta, window)) return;
    float dx = 0, dy = 0;
    // An axis that scrolls takes its own delta. Lacking one, it borrows the other axis's, unless
    // that axis scrolls too or scrolling is restricted to its axis. Where y alone scrolls, a delta
    // of (-30, 0) gives dy -30, or 0 when restricted.
    if (overflow.x == Overflow::Scroll) {
      dx = has_x ? delta.x.value : ((restrict || overflow.y == Overflow::Scroll) ? 0.0f : delta.y.value);
    }
    if (overflow.y == Overflow::Scroll) {
      dy = has_y ? delta.y.value : ((overflow.x == Overflow::Scroll || restrict) ? 0.0f : delta.x.value);
    }
    // Without concurrent scrolling the larger movement wins: (5, -8) becomes (0, -8). Equal sizes
    // keep the vertical one.
    if (!concurrent && dx != 0 && dy != 0) {
      if (std::fabs(dx) > std::fabs(dy)) {
        dy = 0;
      } else {
        dx = 0;
      }
    }
    Point<Pixels> before = *offset;
    *offset = {before.x + Pixels{dx}, before.y + Pixels{dy}};
    // Redraws the view only when the offset moved, so a wheel event that adds nothing costs no
    // frame.
    if (!(*offset == before)) app.notify(view);
  });
}

// Registers on the current node of the next frame's dispatch tree, so it has to run while that
// node is the element's own. Key listeners are passed the phase and choose between capture and
// bubble themselves.
void Interactivity::paint_keyboard_listeners(Window& window, App&) {
  DispatchTree& tree = window.next_frame().dispatch_tree;
  for (auto& listener : key_down_listeners) {
    tree.on_key_event([listener](const KeyEventRef& event, DispatchPhase phase, DispatchContext& cx) {
      if (const KeyDownEvent* down = event.get<KeyDownEvent>()) (*listener)(*down, phase, *cx.window(), *cx.app());
    });
  }
  for (auto& listener : key_up_listeners) {
    tree.on_key_event([listener](const KeyEventRef& event, DispatchPhase phase, DispatchContext& cx) {
      if (const KeyUpEvent* up = event.get<KeyUpEvent>()) (*listener)(*up, phase, *cx.window(), *cx.app());
    });
  }
  for (auto& listener : modifiers_changed_listeners) {
    tree.on_modifiers_changed([listener](const KeyEventRef& event, DispatchContext& cx) {
      if (const auto* changed = event.get<ModifiersChangedEvent>()) (*listener)(*changed, *cx.window(), *cx.app());
    });
  }
  std::vector<NodeActionListener>& node_actions = tree.current_node().action_listeners;
  // Makes room for the whole batch at once, on top of what the node already holds.
  node_actions.reserve(node_actions.size() + action_listeners.size());
  for (auto& [type, listener] : action_listeners) tree.on_window_action(type, std::move(listener));
  // The listeners now belong to the tree. Emptying the lists keeps a second call from registering
  // them twice, or from passing on the action callbacks moved out above.
  key_down_listeners.clear();
  key_up_listeners.clear();
  modifiers_changed_listeners.clear();
  action_listeners.clear();
  if (key_context) tree.set_key_context(*key_context);
}

}  // namespace dore
