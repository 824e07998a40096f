// Animator: plays a short, named sequence of steps over one element. The caller names the steps
// with an enumeration of its own and describes each with an AnimatorScene: how long it lasts, how
// its progress is eased, how the element looks at an eased progress and once complete. The
// lasting state (the current step, the scenes with their start times) lives in an
// AnimatorRenderer, found or made on the first frame; the scenes of the first frame that brings
// any are installed for good. Frames are asked for only while a step runs or right after an
// automatic advance; a completed animator costs nothing until something else redraws it.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "dore/element/empty.h"
#include "dore/element/view.h"
#include "dore/window/window.h"
#include "headless/components/xhelper/component.h"
#include "headless/components/xhelper/keyed_renderer.h"
#include "vara/panic/panic.h"
#include "xlog/log/log.h"

namespace headless::animator {

inline constexpr const char* kRendererTarget = "headless::components::animator::xrenderer";

template <typename E>
struct AnimatorScene {
  using Update = std::function<E(E, float, dore::Window&, dore::App&)>;
  using Complete = std::function<E(E, dore::Window&, dore::App&)>;

  std::optional<scheduler::Instant> start_time;
  // None or zero: the step completes in its first frame.
  std::optional<std::chrono::nanoseconds> duration;
  std::function<float(float)> easing = [](float p) { return p; };
  Update on_update;
  Complete on_complete;
  bool is_completed = false;

  AnimatorScene&& with_duration(std::chrono::nanoseconds d) && {
    duration = d;
    return std::move(*this);
  }
  AnimatorScene&& with_easing(std::function<float(float)> f) && {
    easing = std::move(f);
    return std::move(*this);
  }
  AnimatorScene&& with_update(Update f) && {
    on_update = std::move(f);
    return std::move(*this);
  }
  AnimatorScene&& with_complete(Complete f) && {
    on_complete = std::move(f);
    return std::move(*this);
  }
  AnimatorScene&& completed(bool value) && {
    is_completed = value;
    return std::move(*this);
  }
};

// Progress of a running scene: elapsed over duration, in 32-bit floats, exactly 1 at or past the
// end; a scene without a duration, with a zero one, or already completed is at 1.
template <typename E>
std::pair<float, bool> scene_progress(const AnimatorScene<E>& scene, scheduler::Instant now) {
  if (!scene.duration || scene.duration->count() == 0 || scene.is_completed) return {1.0f, true};
  auto seconds = [](std::chrono::nanoseconds d) {
    return static_cast<float>(d.count() % 1000000000) / 1e9f + static_cast<float>(d.count() / 1000000000);
  };
  float progress = seconds(now - *scene.start_time) / seconds(*scene.duration);
  if (progress >= 1.0f) return {1.0f, true};
  return {progress, false};
}

template <typename Step, typename E>
class AnimatorRenderer;

template <typename Step, typename E>
class Animator : public Component<Animator<Step, E>> {
 public:
  static constexpr std::string_view kTypeName = "headless::components::animator::animator::Animator";
  using Scenes = std::unordered_map<Step, AnimatorScene<E>>;
  using NextStep = std::function<std::optional<Step>(Step, dore::App&)>;

  Animator() = default;
  explicit Animator(dore::ElementId id) : id_(std::move(id)) {}

  Animator&& scene(Step step, AnimatorScene<E> scene) && {
    if (!scenes_) vara::panic("default option value must be present");
    scenes_->insert_or_assign(step, std::move(scene));
    return std::move(*this);
  }
  Animator&& element(E value) && {
    element_ = std::move(value);
    return std::move(*this);
  }
  Animator&& renderer(dore::WeakEntity<AnimatorRenderer<Step, E>> handle) && {
    renderer_ = std::move(handle);
    return std::move(*this);
  }
  Animator&& next_step(NextStep f) && {
    next_step_ = std::move(f);
    return std::move(*this);
  }
  Animator&& auto_next(bool value) && {
    is_auto_next_ = value;
    return std::move(*this);
  }
  Animator&& initial_step(Step step) && {
    initial_step_ = step;
    return std::move(*this);
  }

  dore::AnyElement render(dore::Window& window, dore::App& app) {
    if (!renderer_) {
      dore::ElementId own = id_.value_or(dore::ElementId::integer(0));
      renderer_ = keyed_renderer<AnimatorRenderer<Step, E>>(own, window, [&](const dore::UniqueElementId&) {
                    return app.new_entity<AnimatorRenderer<Step, E>>(AnimatorRenderer<Step, E>());
                  }).downgrade();
    }
    std::optional<dore::Entity<AnimatorRenderer<Step, E>>> strong = renderer_->upgrade();
    if (!strong) return dore::into_any_element(dore::Empty{});
    app.update(*strong, [&](AnimatorRenderer<Step, E>& r, auto&) { r.animator.emplace(std::move(*this)); });
    return dore::AnyView::from(*strong).into_any_element();
  }

 private:
  friend class AnimatorRenderer<Step, E>;

  std::optional<dore::ElementId> id_;
  std::optional<dore::WeakEntity<AnimatorRenderer<Step, E>>> renderer_;
  std::optional<E> element_;
  std::optional<Scenes> scenes_ = Scenes();
  NextStep next_step_;
  bool is_auto_next_ = false;
  std::optional<Step> initial_step_;
};

template <typename Step, typename E>
class AnimatorRenderer {
 public:
  using Scenes = typename Animator<Step, E>::Scenes;

  AnimatorRenderer() : animator(Animator<Step, E>()) {}

  std::optional<Animator<Step, E>> animator;
  Scenes installed;
  std::optional<Step> animator_step;

  std::optional<Step> current_step() {
    if (!animator_step) animator_step = stored().initial_step_;
    return animator_step;
  }
  // The scenes of the first frame that brought any, for good.
  Scenes& scenes() {
    if (installed.empty() && stored().scenes_) {
      installed = std::move(*stored().scenes_);
      stored().scenes_.reset();
    }
    return installed;
  }
  // Moves to the step the step function names; none when it names none (nothing changes then).
  std::optional<Step> next_step(dore::App& app) {
    std::optional<Step> current = current_step();
    if (!current || !stored().next_step_) return std::nullopt;
    std::optional<Step> next = stored().next_step_(*current, app);
    if (!next) return std::nullopt;
    XLOG_DEBUG(kRendererTarget, "new_animator_step={}", static_cast<int>(*next));
    Scenes& all = scenes();
    if (auto it = all.find(*current); it != all.end()) {
      it->second.is_completed = false;
      it->second.start_time.reset();
    }
    if (auto it = all.find(*next); it != all.end()) it->second.start_time = app.background_executor().now();
    animator_step = next;
    return next;
  }
  void reset_scenes() {
    for (auto& [step, scene] : installed) {
      scene.is_completed = false;
      scene.start_time.reset();
    }
  }

  dore::AnyElement render(dore::Window& window, dore::Context<AnimatorRenderer>& cx) {
    dore::App& app = cx.app();
    std::optional<E> element = std::exchange(stored().element_, std::nullopt);
    if (!element) return dore::into_any_element(dore::Empty{});
    std::optional<Step> step = current_step();
    if (!step) return dore::into_any_element(std::move(*element));
    XLOG_DEBUG(kRendererTarget, "animator_step={}", static_cast<int>(*step));
    Scenes& all = scenes();
    auto it = all.find(*step);
    if (it == all.end()) return dore::into_any_element(std::move(*element));
    AnimatorScene<E>& scene = it->second;
    scheduler::Instant now = app.background_executor().now();
    if (!scene.start_time) scene.start_time = now;
    auto [progress, complete] = scene_progress(scene, now);
    if (complete) scene.is_completed = true;
    float eased = scene.easing(progress);
    E shown = std::move(*element);
    if (scene.on_update) shown = scene.on_update(std::move(shown), eased, window, app);
    if (complete && scene.on_complete) shown = scene.on_complete(std::move(shown), window, app);
    XLOG_DEBUG(kRendererTarget, "is_completed={}", complete);
    if (!complete) {
      window.request_animation_frame();
    } else if (stored().is_auto_next_) {
      if (next_step(app)) window.request_animation_frame();
    }
    return dore::into_any_element(std::move(shown));
  }

 private:
  Animator<Step, E>& stored() {
    if (!animator) vara::panic("default option value must be present");
    return *animator;
  }
};

}  // namespace headless::animator
