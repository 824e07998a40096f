// The application-wide half of input: the drag in progress, the application's propagation flag
// for keystrokes, the keystroke interceptors and observers, and the group hitboxes. Kept in one
// App global that is created on first use; main thread only.
#pragma once

#include <memory>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

#include "dore/action/action.h"
#include "dore/element/any_view.h"
#include "dore/entity/type_id.h"
#include "dore/hitbox/group_hitboxes.h"
#include "dore/key_context/key_context.h"
#include "dore/keymap/keystroke.h"
#include "dore/style/style_types.h"
#include "dore/subscription/subscriber_set.h"
#include "dore/subscription/unique_function.h"

namespace dore {

class App;
class Window;

// A value dragged across windows, drawn under the pointer by `view`.
struct DragState {
  std::shared_ptr<const void> value;
  TypeId type;
  AnyView view;
  Point<Pixels> cursor_offset;
  std::optional<CursorStyle> cursor_style;

  template <typename T>
  const T* get() const {
    return type == type_id_of<T>() ? static_cast<const T*>(value.get()) : nullptr;
  }
};

// What interceptors and observers of keystrokes see.
struct KeystrokeEvent {
  Keystroke keystroke;
  std::shared_ptr<const Action> action;  // null when no binding ran
  std::vector<KeyContext> context_stack;
};

using KeystrokeInterceptor = UniqueFunction<bool(const KeystrokeEvent&, Window&, App&)>;
using KeystrokeObserver = UniqueFunction<void(const KeystrokeEvent&, Window&, App&)>;

struct AppInputState {
  std::optional<DragState> active_drag;
  // Cleared by interceptors or action listeners to keep a keystroke from later bindings.
  bool propagate_event = true;
  GroupHitboxes group_hitboxes;
  SubscriberSet<std::monostate, KeystrokeInterceptor> keystroke_interceptors;
  SubscriberSet<std::monostate, UniqueFunction<bool(const KeystrokeEvent&, Window&, App&)>> keystroke_observers;
};

AppInputState& app_input(App& app);

inline std::optional<DragState>& active_drag(App& app) { return app_input(app).active_drag; }
inline bool has_active_drag(App& app) { return app_input(app).active_drag.has_value(); }
inline void stop_app_propagation(App& app) { app_input(app).propagate_event = false; }

// An interceptor runs before bindings on every key press; one that returns false is removed.
Subscription intercept_keystrokes(App& app, KeystrokeInterceptor interceptor);
// An observer sees every key press after its dispatch, with the action a binding ran.
Subscription observe_keystrokes(App& app, KeystrokeObserver observer);

}  // namespace dore
