// Drawable: the wrapper that owns an element and its phase state, enforces the phase order with
// fatal errors, and pushes the element's id and dispatch node around each phase. The rest of the
// framework calls elements only through it (as an AnyElement).
//
// An element type E provides:
//   using RequestLayoutState = ...;  using PrepaintState = ...;
//   std::optional<ElementId> id() const;
//   std::pair<LayoutNodeId, RequestLayoutState> request_layout(const std::optional<UniqueElementId>&, Window&, App&);
//   PrepaintState prepaint(const std::optional<UniqueElementId>&, Bounds<Pixels>, RequestLayoutState&, Window&, App&);
//   void paint(const std::optional<UniqueElementId>&, Bounds<Pixels>, RequestLayoutState&, PrepaintState&, Window&,
//   App&);
// The states are dropped when the element is painted.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

#include "dore/arena/arena.h"
#include "dore/element/any_element.h"
#include "dore/element/element_id.h"
#include "dore/shared_string/shared_string.h"
#include "dore/window/window.h"
#include "vara/panic/panic.h"

namespace dore {

template <typename E>
concept Element = requires(const E& element) {
  typename E::RequestLayoutState;
  typename E::PrepaintState;
  { element.id() } -> std::convertible_to<std::optional<ElementId>>;
};

template <typename E>
class Drawable final : public DrawableBase {
 public:
  using RequestLayoutState = typename E::RequestLayoutState;
  using PrepaintState = typename E::PrepaintState;

  struct Unstarted {};
  struct LayoutRequested {
    LayoutNodeId layout_id;
    std::optional<UniqueElementId> unique_id;
    RequestLayoutState state;
  };
  struct LayoutComputed {
    LayoutNodeId layout_id;
    std::optional<UniqueElementId> unique_id;
    RequestLayoutState state;
    Size<LayoutSpace> available;
  };
  struct Prepainted {
    DispatchNodeId node_id;
    std::optional<UniqueElementId> unique_id;
    Bounds<Pixels> bounds;
    RequestLayoutState request_layout_state;
    PrepaintState prepaint_state;
  };
  struct Painted {};
  using Phase = std::variant<Unstarted, LayoutRequested, LayoutComputed, Prepainted, Painted>;

  explicit Drawable(E element) : element_(std::move(element)) {}

  static const ElementObject* table() {
    static constexpr ElementObject object{
        [](DrawableBase* d) { static_cast<Drawable*>(d)->~Drawable(); },
        sizeof(Drawable),
        alignof(Drawable),
        &inner,
        &inner,
        [](DrawableBase* d, Window& w, App& app) { return static_cast<Drawable*>(d)->request_layout(w, app); },
        [](DrawableBase* d, Window& w, App& app) { static_cast<Drawable*>(d)->prepaint(w, app); },
        [](DrawableBase* d, Window& w, App& app) { static_cast<Drawable*>(d)->paint(w, app); },
        [](DrawableBase* d, Size<LayoutSpace> space, Window& w, App& app) {
          return static_cast<Drawable*>(d)->measure(space, w, app);
        },
    };
    return &object;
  }

  LayoutNodeId request_layout(Window& window, App& app) {
    Phase old = std::exchange(phase_, Unstarted{});
    if (!std::holds_alternative<Unstarted>(old)) vara::panic("must call request_layout only once");
    std::optional<ElementId> id = element_.id();
    std::optional<UniqueElementId> unique_id;
    if (id) unique_id = window.push_element_id(std::move(*id));
    auto [layout_id, state] = element_.request_layout(unique_id, window, app);
    if (unique_id) window.pop_element_id();
    phase_.template emplace<LayoutRequested>(LayoutRequested{layout_id, std::move(unique_id), std::move(state)});
    return layout_id;
  }

  void prepaint(Window& window, App& app) {
    Phase old = std::exchange(phase_, Unstarted{});
    LayoutNodeId layout_id;
    std::optional<UniqueElementId> unique_id;
    std::optional<RequestLayoutState> state;
    if (auto* requested = std::get_if<LayoutRequested>(&old)) {
      layout_id = requested->layout_id;
      unique_id = std::move(requested->unique_id);
      state.emplace(std::move(requested->state));
    } else if (auto* computed = std::get_if<LayoutComputed>(&old)) {
      layout_id = computed->layout_id;
      unique_id = std::move(computed->unique_id);
      state.emplace(std::move(computed->state));
    } else {
      vara::panic("must call request_layout before prepaint");
    }
    std::optional<ElementId> id = element_.id();
    if (id) window.enter_element_id(std::move(*id));
    Bounds<Pixels> bounds = window.layout_bounds(layout_id);
    DispatchNodeId node_id = window.next_frame().dispatch_tree.push_node();
    PrepaintState prepaint_state = element_.prepaint(unique_id, bounds, *state, window, app);
    window.next_frame().dispatch_tree.pop_node();
    if (id) window.pop_element_id();
    phase_.template emplace<Prepainted>(
        Prepainted{node_id, std::move(unique_id), bounds, std::move(*state), std::move(prepaint_state)});
  }

  void paint(Window& window, App& app) {
    Phase old = std::exchange(phase_, Unstarted{});
    auto* prepainted = std::get_if<Prepainted>(&old);
    if (!prepainted) vara::panic("must call prepaint before paint");
    std::optional<ElementId> id = element_.id();
    if (id) window.enter_element_id(std::move(*id));
    window.next_frame().dispatch_tree.set_active_node(prepainted->node_id);
    element_.paint(prepainted->unique_id, prepainted->bounds, prepainted->request_layout_state,
                   prepainted->prepaint_state, window, app);
    if (id) window.pop_element_id();
    phase_.template emplace<Painted>();
  }

  Size<Pixels> measure(Size<LayoutSpace> available, Window& window, App& app) {
    if (std::holds_alternative<Unstarted>(phase_)) request_layout(window, app);
    Phase old = std::exchange(phase_, Unstarted{});
    LayoutNodeId layout_id;
    if (auto* requested = std::get_if<LayoutRequested>(&old)) {
      layout_id = requested->layout_id;
      window.compute_layout(layout_id, available, app);
      phase_.template emplace<LayoutComputed>(
          LayoutComputed{layout_id, std::move(requested->unique_id), std::move(requested->state), available});
    } else if (auto* computed = std::get_if<LayoutComputed>(&old)) {
      layout_id = computed->layout_id;
      if (space_differs(available, computed->available)) window.compute_layout(layout_id, available, app);
      computed->available = available;
      phase_ = std::move(old);
    } else {
      vara::panic("cannot measure after painting");
    }
    return window.layout_bounds(layout_id).size;
  }

  E& element() { return element_; }
  const Phase& phase() const { return phase_; }

 private:
  static InnerElement inner(DrawableBase* d) {
    return InnerElement{&static_cast<Drawable*>(d)->element_, type_id_of<E>()};
  }

  E element_;
  Phase phase_;
};

// Places the element in the current element arena (the App's during a window draw, else the
// calling thread's own), wrapped in its Drawable.
template <Element E>
AnyElement into_any_element(E element) {
  ArenaBox<Drawable<E>> box = element_arena_thread_local()->emplace<Drawable<E>>(std::move(element));
  return AnyElement(ArenaBox<DrawableBase>(std::move(box)), Drawable<E>::table());
}

inline AnyElement into_any_element(AnyElement element) { return element; }

// Text used as an element becomes the framework's text element, a Span (defined in dore/span);
// text that is not already a SharedString is copied into one.
AnyElement into_any_element(SharedString text);
AnyElement into_any_element(std::string text);
AnyElement into_any_element(std::string_view text);
AnyElement into_any_element(const char* text);

}  // namespace dore
