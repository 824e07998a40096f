/*
 * Each frame builds a new Resizer wrapped in a new Animator, around entities that outlive the
 * frame. The animation reads the stored width, scales it by the eased progress and writes the
 * result into the sidebar panel's own entity. Drags go the other way: the resize listeners read
 * the panel's size and store it as the width. A release below the threshold toggles the animator,
 * and the end of a fold puts the remembered width back for the next expansion.
 */
#include "vantrel-ui/components/sidebar_animator/sidebar_animator.h"

#include <chrono>
#include <utility>

#include "headless/components/animator/easing.h"
#include "headless/components/xhelper/keyed_renderer.h"
#include "xlog/log/log.h"

namespace vantrel_ui::sidebar_animator {

namespace {

using headless::animator::Animator;
using headless::animator::AnimatorRenderer;
using headless::animator::AnimatorScene;
using headless::resizer::Resizer;
using headless::resizer::ResizerRenderer;
using Scene = AnimatorScene<Resizer>;

constexpr std::string_view kTarget = "vantrel_ui::components::sidebar_animator::xrenderer";
constexpr std::chrono::nanoseconds kDuration = std::chrono::milliseconds(250);

// Returns the entity kept under the child `name` of `id`, calling `make` only when none is stored
// yet. The distinct names keep one component's entities apart.
template <typename T, typename Make>
dore::Entity<T> state_entity(const dore::ElementId& id, const char* name, dore::Window& window, Make&& make) {
  dore::ElementId key = dore::ElementId::named_child(id, dore::SharedString::from_static(name));
  return window.with_element_id(key, [&](std::optional<dore::UniqueElementId> unique) {
    return window.with_element_state<dore::Entity<T>>(*unique,
                                                      [&](std::optional<dore::Entity<T>> state, dore::Window&) {
                                                        dore::Entity<T> entity = state ? std::move(*state) : make();
                                                        // One handle is the result and the other goes back
                                                        // into the window's state for the next frame.
                                                        return std::pair{entity, entity};
                                                      });
  });
}

// Empty when the resizer has no such panel; a panel that exists but has no size yet counts as 0.
std::optional<float> panel_size(const dore::Entity<ResizerRenderer>& resizer, const dore::ElementId& panel,
                                const dore::App& app) {
  auto size = Resizer::panel_size(resizer.read(app), panel, app);
  if (!size) return std::nullopt;
  return size->value_or(0.0f);
}

// Writes the width the step shows at eased progress p into the sidebar panel.
Resizer frame(Resizer resizer, float p, bool expanding, const dore::Entity<SidebarAnimatorRenderer>& renderer,
              const dore::Entity<ResizerRenderer>& resizer_renderer, const dore::ElementId& panel, dore::App& app) {
  // Scales the stored width, not the panel's current size, which this function changes on each
  // call and which would compound. With 300 stored and p at 0.125, expanding gives 37.5 and
  // folding 262.5.
  float full = renderer.read(app).width.value_or(0.0f);
  float width = expanding ? full * p : full * (1.0f - p);
  XLOG_DEBUG(kTarget, "sidebar_width={}", width);
  // The width reaches the layout through the panel's entity; the resizer itself is returned
  // unchanged.
  if (auto entry = Resizer::find_panel(resizer_renderer.read(app), panel)) {
    app.update(*entry, [&](headless::resizer::ResizableRenderer& r, auto&) { r.size = width; });
  }
  return resizer;
}

}  // namespace

// An owner using a key other than the component's id must also pass the result in the description.
// Otherwise the component makes its own renderer, and toggling this one would not move the
// sidebar.
SidebarAnimatorRendererEntity sidebar_animator_renderer(const dore::ElementId& key, dore::Window& window,
                                                        dore::App& app) {
  return state_entity<AnimatorRenderer<SidebarAnimatorStep, Resizer>>(key, "animator_renderer", window, [&] {
    return app.new_entity<AnimatorRenderer<SidebarAnimatorStep, Resizer>>(
        AnimatorRenderer<SidebarAnimatorStep, Resizer>());
  });
}

void toggle_sidebar(dore::App& app, const SidebarAnimatorRendererEntity& animator) {
  app.update(animator, [&](AnimatorRenderer<SidebarAnimatorStep, Resizer>& r,
                           dore::Context<AnimatorRenderer<SidebarAnimatorStep, Resizer>>& cx) {
    r.next_step(app);
    cx.notify();
  });
}

dore::AnyElement sidebar_animator(SidebarAnimator description, dore::Window& window, dore::App& app) {
  const dore::ElementId id = description.id;
  auto renderer = state_entity<SidebarAnimatorRenderer>(
      id, "renderer", window, [&] { return app.new_entity<SidebarAnimatorRenderer>(SidebarAnimatorRenderer{}); });
  auto animator_renderer =
      description.animator_renderer ? *description.animator_renderer : sidebar_animator_renderer(id, window, app);
  auto resizer_renderer = description.resizer_renderer
                              ? *description.resizer_renderer
                              : state_entity<ResizerRenderer>(id, "resizer_renderer", window, [&] {
                                  return app.new_entity<ResizerRenderer>(ResizerRenderer{});
                                });
  // Only the first frame seeds the widths; a different initial_width in a later frame has no
  // effect while the entity lives. Without one both are 0, so toggling scales 0 until a drag
  // stores a width.
  app.update(renderer, [&](SidebarAnimatorRenderer& r, dore::Context<SidebarAnimatorRenderer>&) {
    if (!r.width) {
      r.width = description.initial_width.value_or(0.0f);
      r.expanded_width = *r.width;
    }
  });

  const dore::ElementId panel = description.sidebar_panel_id;
  Resizer resizer(dore::ElementId::named_child(id, dore::SharedString::from_static("resizer")));
  resizer.renderer = resizer_renderer.downgrade();
  // `resizer` stays in use after each of these calls, so they are relied on to change it in place.
  std::move(resizer).with_axis(headless::resizer::Axis::Horizontal);
  for (auto& p : description.panels) std::move(resizer).resizable(std::move(p));
  // Weak handles do not keep the entities alive; a callback that finds its entity gone does
  // nothing.
  auto weak = renderer.downgrade();
  auto weak_animator = animator_renderer.downgrade();
  // During a drag only `width` follows the edge. `expanded_width` waits for the release, so a drag
  // that ends in a fold does not lose the remembered width.
  std::move(resizer).on_resize(std::make_shared<const headless::resizer::ResizeCallback::element_type>(
      [weak, panel](const dore::Entity<ResizerRenderer>& r, dore::App& app) {
        auto strong = weak.upgrade();
        auto size = panel_size(r, panel, app);
        if (!strong || !size) return;
        app.update(*strong, [&](SidebarAnimatorRenderer& s, auto&) { s.width = *size; });
      }));
  std::move(resizer).on_resize_end(std::make_shared<const headless::resizer::ResizeCallback::element_type>(
      [weak, weak_animator, panel](const dore::Entity<ResizerRenderer>& r, dore::App& app) {
        auto strong = weak.upgrade();
        auto size = panel_size(r, panel, app);
        if (!strong || !size) return;
        auto animator = weak_animator.upgrade();
        if (!animator) return;
        app.update(*strong, [&](SidebarAnimatorRenderer& s, auto&) {
          s.width = *size;
          // The small tolerance lets exactly 100 count as remembered. The test below is this one's
          // complement, so a release either remembers its width or folds: from 300, releasing at
          // 80 leaves `expanded_width` at 300.
          if (*size > kRememberedWidth - 0.00001f) s.expanded_width = *size;
        });
        // Comes after the update because the fold scales `width`: released at 80, the sidebar
        // shrinks from 80 and does not jump back to 300 first.
        if (*size <= kRememberedWidth - 0.00001f) toggle_sidebar(app, *animator);
      }));
  for (auto& callback : description.resize_end_callbacks) std::move(resizer).on_resize_end(std::move(callback));

  // Exactly one of the two scenes is marked completed, the one matching `collapsed`. It must agree
  // with the initial step chosen below, or the first frame would not show the starting step at
  // rest.
  auto scene = [&](bool expanding) {
    Scene s =
        Scene()
            .with_duration(kDuration)
            .with_easing(&headless::animator::ease_in_out_quad)
            .with_update([weak, resizer_renderer, panel, expanding](Resizer r, float p, dore::Window&, dore::App& app) {
              auto strong = weak.upgrade();
              if (!strong) return r;
              return frame(std::move(r), p, expanding, *strong, resizer_renderer, panel, app);
            })
            .completed(expanding ? !description.collapsed : description.collapsed);
    // Only folding needs an end step: expanding already finishes at the stored width. After a
    // release at 80 the fold ends with `width` set from 80 back to 300, while the panel stays at
    // 0.
    if (!expanding) {
      std::move(s).with_complete([weak](Resizer r, dore::Window&, dore::App& app) {
        if (auto strong = weak.upgrade()) {
          app.update(*strong, [](SidebarAnimatorRenderer& s, auto&) { s.width = s.expanded_width; });
        }
        return r;
      });
    }
    return s;
  };

  // The resizer is moved in at the end of this chain, so its panels and listeners have to be
  // attached before.
  auto animator = Animator<SidebarAnimatorStep, Resizer>()
                      .renderer(animator_renderer.downgrade())
                      .scene(SidebarAnimatorStep::SidebarExpanded, scene(true))
                      .scene(SidebarAnimatorStep::SidebarCompact, scene(false))
                      .next_step([](SidebarAnimatorStep step, dore::App&) -> std::optional<SidebarAnimatorStep> {
                        return step == SidebarAnimatorStep::SidebarExpanded ? SidebarAnimatorStep::SidebarCompact
                                                                            : SidebarAnimatorStep::SidebarExpanded;
                      })
                      .initial_step(description.collapsed ? SidebarAnimatorStep::SidebarCompact
                                                          : SidebarAnimatorStep::SidebarExpanded)
                      .element(std::move(resizer));
  return dore::into_any_element(std::move(animator));
}

}  // namespace vantrel_ui::sidebar_animator
