// AnimableElement: wraps one child element and changes it over time.
//
// At every layout it computes how far its animation has progressed since the element first
// appeared (the start is element state under the element's id, so it survives the element being
// rebuilt each render), eases the progress and hands it to an animator that rebuilds the child,
// or blends two style refinements into the child's base style; it asks for another frame until
// the animation is over. An element that misses a frame loses its start and begins anew.
// A finished animation calls `on_complete` once for that run, not again at each later layout.
#pragma once

#include <chrono>
#include <optional>
#include <utility>

#include "dore/animation/animation.h"
#include "dore/app/app.h"
#include "dore/element/drawable.h"
#include "dore/style/style.h"
#include "dore/window/window.h"
#include "vara/panic/panic.h"
#include "xlog/log/log.h"

namespace dore {

struct AnimationElementState {
  scheduler::Instant start;
  // on_complete has run for this start.
  bool completed = false;
};

template <typename Child>
concept HasBaseStyle = requires(Child& child) {
  { child.base_style_mut() } -> std::same_as<StyleRefinement&>;
};

template <Element Child>
class AnimableElement {
 public:
  using Animator = UniqueFunction<Child(Child, float, Window&, App&)>;
  using OnComplete = UniqueFunction<void(Child&, Window&, App&)>;
  using RequestLayoutState = std::optional<AnyElement>;
  using PrepaintState = std::monostate;

  AnimableElement(ElementId id, Child child, Animation animation)
      : child_(std::move(child)), animation_(std::move(animation)), id_(std::move(id)) {}

  AnimableElement&& with_animator(Animator animator) && {
    animator_ = std::move(animator);
    return std::move(*this);
  }
  AnimableElement&& with_style_transition(StyleRefinement from, StyleRefinement to) && requires HasBaseStyle<Child> {
    style_transition_.emplace(std::move(from), std::move(to));
    return std::move(*this);
  }
  AnimableElement&& on_complete(OnComplete callback) && {
    on_complete_ = std::move(callback);
    return std::move(*this);
  }

  std::optional<ElementId> id() const { return id_; }

  std::pair<LayoutNodeId, RequestLayoutState> request_layout(const std::optional<UniqueElementId>& unique_id,
                                                             Window& window, App& app) {
    if (!unique_id) vara::panic("element id should be set for animation element");
    return window.with_element_state<AnimationElementState>(
        *unique_id, [&](std::optional<AnimationElementState> stored, Window& window) {
          scheduler::Instant now = app.background_executor().now();
          AnimationElementState state = stored.value_or(AnimationElementState{now, false});
          Child child = take_child();
          if (animation_.duration) {
            AnimationProgress progress = animation_progress(animation_, now - state.start);
            float eased = animation_.easing(progress.t);
            if (animator_) {
              XLOG_DEBUG(kTarget, "animate");
              child = animator_(std::move(child), eased, window, app);
            } else if constexpr (HasBaseStyle<Child>) {
              if (style_transition_) {
                child.base_style_mut().refine(
                    interpolate_style_refinement(style_transition_->first, style_transition_->second, eased));
              }
            }
            if (progress.done) {
              if (on_complete_ && !state.completed) {
                XLOG_DEBUG(kTarget, "complete");
                on_complete_(child, window, app);
              }
              state.completed = true;
            } else {
              window.request_animation_frame();
            }
          }
          AnyElement element = into_any_element(std::move(child));
          LayoutNodeId layout_id = element.request_layout(window, app);
          return std::pair{std::pair{layout_id, RequestLayoutState(std::move(element))}, state};
        });
  }

  PrepaintState prepaint(const std::optional<UniqueElementId>&, Bounds<Pixels>, RequestLayoutState& child,
                         Window& window, App& app) {
    child->prepaint(window, app);
    return {};
  }
  void paint(const std::optional<UniqueElementId>&, Bounds<Pixels>, RequestLayoutState& child, PrepaintState&,
             Window& window, App& app) {
    child->paint(window, app);
  }

 private:
  static constexpr const char* kTarget = "dore::components::animable_element::animable_element";

  Child take_child() {
    if (!child_) vara::panic("default option value must be present");
    Child child = std::move(*child_);
    child_.reset();
    return child;
  }

  std::optional<Child> child_;
  std::optional<std::pair<StyleRefinement, StyleRefinement>> style_transition_;
  Animation animation_;
  std::optional<ElementId> id_;
  Animator animator_;
  OnComplete on_complete_;
};

}  // namespace dore
