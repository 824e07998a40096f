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

#include <cstdint>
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

  // Where the element stands in the frame's phase order.
  enum class Phase : std::uint8_t { Unstarted, LayoutRequested, LayoutComputed, Prepainted, Painted };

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

  // Each phase works on the states in place; while the element's own phase runs, the wrapper
  // reads as unstarted, as it does between the phases' steps.
  LayoutNodeId request_layout(Window& window, App& app) {
    Phase old = std::exchange(phase_, Phase::Unstarted);
    if (old != Phase::Unstarted) vara::panic("must call request_layout only once");
    std::optional<ElementId> id = element_.id();
    unique_id_.reset();
    if (id) unique_id_ = window.push_element_id(std::move(*id));
    auto [layout_id, state] = element_.request_layout(unique_id_, window, app);
    if (unique_id_) window.pop_element_id();
    layout_id_ = layout_id;
    request_layout_state_.emplace(std::move(state));
    phase_ = Phase::LayoutRequested;
    return layout_id;
  }

  void prepaint(Window& window, App& app) {
    Phase old = std::exchange(phase_, Phase::Unstarted);
    if (old != Phase::LayoutRequested && old != Phase::LayoutComputed) {
      vara::panic("must call request_layout before prepaint");
    }
    std::optional<ElementId> id = element_.id();
    if (id) window.enter_element_id(std::move(*id));
    bounds_ = window.layout_bounds(layout_id_);
    node_id_ = window.next_frame().dispatch_tree.push_node();
    prepaint_state_.emplace(element_.prepaint(unique_id_, bounds_, *request_layout_state_, window, app));
    window.next_frame().dispatch_tree.pop_node();
    if (id) window.pop_element_id();
    phase_ = Phase::Prepainted;
  }

  void paint(Window& window, App& app) {
    Phase old = std::exchange(phase_, Phase::Unstarted);
    if (old != Phase::Prepainted) vara::panic("must call prepaint before paint");
    std::optional<ElementId> id = element_.id();
    if (id) window.enter_element_id(std::move(*id));
    window.next_frame().dispatch_tree.set_active_node(node_id_);
    element_.paint(unique_id_, bounds_, *request_layout_state_, *prepaint_state_, window, app);
    if (id) window.pop_element_id();
    // The states go with the painting.
    prepaint_state_.reset();
    request_layout_state_.reset();
    unique_id_.reset();
    phase_ = Phase::Painted;
  }

  Size<Pixels> measure(Size<LayoutSpace> available, Window& window, App& app) {
    if (phase_ == Phase::Unstarted) request_layout(window, app);
    Phase old = std::exchange(phase_, Phase::Unstarted);
    if (old == Phase::LayoutRequested) {
      window.compute_layout(layout_id_, available, app);
    } else if (old == Phase::LayoutComputed) {
      if (space_differs(available, available_)) window.compute_layout(layout_id_, available, app);
    } else {
      vara::panic("cannot measure after painting");
    }
    available_ = available;
    phase_ = Phase::LayoutComputed;
    return window.layout_bounds(layout_id_).size;
  }

  E& element() { return element_; }
  Phase phase() const { return phase_; }

 private:
  static InnerElement inner(DrawableBase* d) {
    return InnerElement{&static_cast<Drawable*>(d)->element_, type_id_of<E>()};
  }

  E element_;
  Phase phase_ = Phase::Unstarted;
  LayoutNodeId layout_id_;
  std::optional<UniqueElementId> unique_id_;
  std::optional<RequestLayoutState> request_layout_state_;
  std::optional<PrepaintState> prepaint_state_;
  Size<LayoutSpace> available_;
  DispatchNodeId node_id_{};
  Bounds<Pixels> bounds_;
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
