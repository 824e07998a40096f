// The window's input entry: the platform's input callback, event recording and conversion, and
// the pointer dispatch through the rendered frame's hitboxes and mouse listeners. The keyboard
// branch is in dore/input/keyboard_dispatch.
#include <type_traits>

#include "dore/element/empty.h"
#include "dore/element/view.h"
#include "dore/input/app_input.h"
#include "dore/input/keyboard_dispatch.h"
#include "dore/window/window.h"

namespace dore::mouse::file_drop_event {

// The entity behind an external file drag; its view draws nothing.
struct ExternalPaths {
  dore::ExternalPaths paths;
  AnyElement render(Window&, Context<ExternalPaths>&) { return into_any_element(Empty{}); }
};

}  // namespace dore::mouse::file_drop_event

namespace dore {

void Window::install_input_callback(App& app) {
  // Yields a default outcome when the App or window is gone; unlike the window callbacks, this one
  // logs nothing.
  platform_window_->on_input([weak = app.weak(), handle = handle_](WindowInput input) -> InputOutcome {
    std::shared_ptr<App> app = weak.upgrade();
    if (!app) return {};
    auto outcome = app->update_window(handle, [&](WindowLike& window, App& app) {
      return static_cast<Window&>(window).dispatch_event(std::move(input), app);
    });
    return outcome ? *outcome : InputOutcome{};
  });
}

// Adds to the frame being built. Pointer events start hitting the box once draw_frame has swapped
// that frame in.
Hitbox Window::insert_hitbox(Bounds<Pixels> bounds, HitboxBlocking blocking) {
  PaintTransform transform = transformation();
  // Only the translation is divided by the scale: tx 30 at scale 2 becomes 15. A zero scale is
  // skipped to avoid dividing by it, and a scale of 1 would change nothing.
  if (scale_factor_ != 0.0f && scale_factor_ != 1.0f) {
    transform.tx /= scale_factor_;
    transform.ty /= scale_factor_;
  }
  Hitbox hitbox{HitboxId{++input_.next_hitbox_id}, bounds, transform, content_mask(), blocking};
  next_frame_.hitboxes.push_back(hitbox);
  return hitbox;
}

// The chosen style is stored even when the window isn't hovered; only the platform call is held
// back.
void Window::reset_cursor_style() {
  cursor_style_ = choose_cursor_style(rendered_frame_.cursor_styles, input_.mouse_hit_test, input_.captured_hitbox);
  // The pointer over another window keeps the shape that window gave it.
  if (!*hovered_) return;
  if (std::shared_ptr<App> app = app_.upgrade()) app->platform().set_cursor_style(cursor_style_);
}

// Uses the stored hit test, not a new one. Areas form the outer loop, so with areas A, B and hit
// ids B, A the answer is A's kind.
std::optional<TitleBarArea> Window::window_control_hit_test() const {
  for (const WindowControlArea& area : rendered_frame_.window_control_areas) {
    for (HitboxId id : input_.mouse_hit_test.ids) {
      if (id == area.hitbox.id) return area.kind;
    }
  }
  return std::nullopt;
}

Subscription Window::observe_pending_input(Observer observer) {
  return pending_input_observers_.insert_active(std::monostate{}, std::move(observer));
}

void Window::dispatch_action_at(DispatchNodeId node, const Action& action, App& app) {
  // Starts propagation afresh, so an earlier event that was stopped doesn't block this action.
  input_.propagate_event = 1;
  DispatchContext cx(this, &app, input_.propagate_event);
  rendered_frame_.dispatch_tree.dispatch_action_on_node(node, action, cx);
}

bool Window::focus_path_handles(TypeId action) const {
  const DispatchTree& tree = rendered_frame_.dispatch_tree;
  if (tree.node_count() == 0) return false;
  // A focus without a node resolves to the root, so listeners on the root still count.
  for (DispatchNodeId node : tree.dispatch_path(tree.focus_node_id(focus_))) {
    for (const NodeActionListener& listener : tree.node(node).action_listeners) {
      if (listener.type == action) return true;
    }
  }
  return false;
}

void Window::dispatch_action_to_focus(const Action& action, App& app) {
  const DispatchTree& tree = rendered_frame_.dispatch_tree;
  if (tree.node_count() == 0) return;
  dispatch_action_at(tree.focus_node_id(focus_), action, app);
}

// Observers are told only if something was pending, and after it has been cleared.
void Window::drop_pending_input(App& app) {
  if (!input_.pending_input) return;
  input_.pending_input.reset();
  notify_pending_input_observers(app);
}

namespace {

template <typename E>
constexpr bool is_key_event =
    std::is_same_v<E, KeyDownEvent> || std::is_same_v<E, KeyUpEvent> || std::is_same_v<E, ModifiersChangedEvent>;

}  // namespace

// Works in two passes: the first records pointer and modifier state and rewrites file drags as
// mouse events, the second dispatches the result. Listeners therefore already see the new position
// and modifiers.
InputOutcome Window::dispatch_event(WindowInput event, App& app) {
  // Key releases, pointer moves and other mouse buttons leave this flag as it was.
  if (std::holds_alternative<KeyDownEvent>(event) || std::holds_alternative<ModifiersChangedEvent>(event)) {
    input_.last_input_was_keyboard = true;
  } else if (auto* down = std::get_if<MouseDownEvent>(&event); down && down->button == MouseButton::left()) {
    input_.last_input_was_keyboard = false;
  }
  input_.propagate_event = 1;
  input_.default_prevented = false;

  // Record what the event says, and turn file drags into pointer events.
  std::visit(
      [&](auto& e) {
        using E = std::decay_t<decltype(e)>;
        if constexpr (std::is_same_v<E, ModifiersChangedEvent>) {
          modifiers_ = e.modifiers;
          caps_lock_ = e.capslock;
        } else if constexpr (std::is_same_v<E, MouseDownEvent> || std::is_same_v<E, MouseUpEvent> ||
                             std::is_same_v<E, MouseMoveEvent> || std::is_same_v<E, ScrollWheelEvent>) {
          input_.mouse_position = e.position;
          input_.pointer_inside = true;
          modifiers_ = e.modifiers;
        } else if constexpr (std::is_same_v<E, MouseExitedEvent>) {
          // The last position stays stored, but pointer_hit_test returns nothing until the pointer
          // is inside again.
          input_.pointer_inside = false;
          modifiers_ = e.modifiers;
        }
      },
      event);
  if (auto* drop = std::get_if<FileDropEvent>(&event)) {
    input_.pointer_inside = true;
    if (auto* enter = std::get_if<FileDropEvent::Enter>(&drop->kind)) {
      // Copied out because assigning to event below destroys the Enter value that enter points
      // into.
      Point<Pixels> position = enter->position;
      input_.mouse_position = position;
      std::optional<DragState>& drag = active_drag(app);
      // A drag already in progress is kept, and the entering paths then don't replace it.
      if (!drag) {
        auto paths = std::make_shared<const ExternalPaths>(enter->paths);
        auto entity =
            app.new_entity<mouse::file_drop_event::ExternalPaths>(mouse::file_drop_event::ExternalPaths{enter->paths});
        drag.emplace(DragState{paths, type_id_of<ExternalPaths>(), AnyView::from(entity), position, std::nullopt});
      }
      event = MouseMoveEvent{position, MouseButton::left(), Modifiers{}};
    } else if (auto* over = std::get_if<FileDropEvent::Over>(&drop->kind)) {
      input_.mouse_position = over->position;
      event = MouseMoveEvent{over->position, MouseButton::left(), Modifiers{}};
    } else if (auto* dropped = std::get_if<FileDropEvent::Drop>(&drop->kind)) {
      platform_window_->activate();
      input_.mouse_position = dropped->position;
      event = MouseUpEvent{MouseButton::left(), dropped->position, Modifiers{}, 1};
    } else {
      // The event stays a FileDropEvent here and still goes to the pointer listeners below.
      active_drag(app).reset();
    }
  }

  std::visit(
      [&](const auto& e) {
        using E = std::decay_t<decltype(e)>;
        if constexpr (is_key_event<E>) {
          dispatch_key(*this, e, app);
        } else {
          dispatch_pointer_event(InputEventRef(e), app);
          // Asked after the listeners ran, so a drag started by this very move is included. On
          // release they can still read the dragged value, which is dropped only afterwards.
          if (has_active_drag(app)) {
            if constexpr (std::is_same_v<E, MouseMoveEvent>) {
              refresh();
            } else if constexpr (std::is_same_v<E, MouseUpEvent>) {
              active_drag(app).reset();
              refresh();
            }
          }
          // Capture ends on any button's release, after the listeners have run and whether or not
          // there was a drag.
          if constexpr (std::is_same_v<E, MouseUpEvent>) input_.captured_hitbox.reset();
        }
      },
      event);

  record_input();
  return {input_.propagate_event != 0, input_.default_prevented};
}

HitTestResult Window::pointer_hit_test(std::span<const Hitbox> hitboxes) const {
  if (!input_.pointer_inside) return {};
  return hit_test(hitboxes, input_.mouse_position);
}

void Window::dispatch_pointer_event(const InputEventRef& event, App& app) {
  // Tests against the frame on screen, whereas draw_frame tests the hitboxes it has just inserted.
  HitTestResult result = pointer_hit_test(rendered_frame_.hitboxes);
  // The cursor is chosen again only when the set of hit boxes changes, not on every move.
  if (result != input_.mouse_hit_test) {
    input_.mouse_hit_test = std::move(result);
    reset_cursor_style();
  }
  // Out of the frame while they run, so that they may register into it without conflict.
  std::vector<MouseListener> listeners = std::move(rendered_frame_.mouse_listeners);
  // A moved-from vector has an unspecified content, so it is emptied explicitly.
  rendered_frame_.mouse_listeners.clear();
  bool stopped = false;
  // Capture runs in registration order, bubble in reverse: A, B, C, then C, B, A. If B stops
  // propagation during capture, neither C nor the bubble phase runs.
  for (MouseListener& listener : listeners) {
    listener(event, ListenerPhase::Capture, *this, app);
    if (!input_.propagate_event) {
      stopped = true;
      break;
    }
  }
  if (!stopped) {
    for (auto it = listeners.rbegin(); it != listeners.rend(); ++it) {
      (*it)(event, ListenerPhase::Bubble, *this, app);
      if (!input_.propagate_event) break;
    }
  }
  // Put back because the same rendered frame may serve many events before the next draw.
  rendered_frame_.mouse_listeners = std::move(listeners);
}

}  // namespace dore
