/*
 * Draws a three-state checkbox by handing each freshly built configuration to a CheckboxRenderer
 * that outlives it. Checkbox::render finds or creates the renderer for the element id and moves
 * itself into it; CheckboxRenderer::render then turns that configuration and the remembered state
 * into an element. A click computes the next state, writes it to the renderer and notifies, which
 * leads to the next draw.
 */
#include "headless/components/checkbox/checkbox.h"

#include <chrono>

#include "dore/animation/animable_element.h"
#include "dore/element/view.h"
#include "dore/stateful/listener_removal.h"
#include "headless/components/xhelper/keyed_renderer.h"
#include "vara/panic/panic.h"
#include "xlog/log/log.h"

namespace headless::checkbox {

namespace {

constexpr std::string_view kTarget = "headless::components::checkbox::xrenderer";
constexpr std::chrono::milliseconds kFade{150};

// A missing indicator gives an empty box rather than no child.
dore::Div indicator_box(const std::shared_ptr<const Checkbox::Indicator>& indicator) {
  dore::Div box;
  if (indicator) box = std::move(box).child((*indicator)());
  return box;
}

void checkbox_toggle(const dore::WeakEntity<CheckboxRenderer>& weak, CheckboxState shown,
                     const std::shared_ptr<const Checkbox::OnToggle>& on_toggle, dore::Window& window, dore::App& app) {
  XLOG_DEBUG(kTarget, "checkbox_check={}", name_of(shown));
  // `on_toggle` runs before the renderer is upgraded and outside its update. If the renderer is
  // gone by the time it returns, the chosen state is dropped.
  CheckboxState next = on_toggle ? (*on_toggle)(shown, window, app) : toggled(shown);
  auto renderer = weak.upgrade();
  if (!renderer) return;
  renderer->update(app, [&](CheckboxRenderer& r, dore::Context<CheckboxRenderer>& cx) {
    r.state = next;
    cx.notify();
  });
}

}  // namespace

std::string_view name_of(CheckboxState state) {
  switch (state) {
    case CheckboxState::Unchecked: return "Unchecked";
    case CheckboxState::Intermediate: return "Intermediate";
    case CheckboxState::Checked: break;
  }
  return "Checked";
}

// Intermediate counts as not checked, so a click on it gives Checked.
CheckboxState toggled(CheckboxState state) {
  return state == CheckboxState::Checked ? CheckboxState::Unchecked : CheckboxState::Checked;
}

dore::Div& Checkbox::inner() {
  if (!inner_element) vara::panic("default option value must be present");
  return *inner_element;
}

dore::AnyElement Checkbox::render(dore::Window& window, dore::App& app) {
  // The id has to be read before the move below, which takes the inner element away; inner()
  // panics once it is gone.
  dore::ElementId id = dore::element_id_or_default(inner().interactivity);
  if (!renderer) {
    renderer = keyed_renderer<CheckboxRenderer>(
        id, window, [&](const dore::UniqueElementId&) { return app.new_entity<CheckboxRenderer>(CheckboxRenderer{}); });
  }
  dore::Entity<CheckboxRenderer> entity = std::move(*renderer);
  renderer.reset();  // the renderer keeps this configuration: it must not hold itself
  // This Checkbox is moved from after this line, so nothing may read its members any more.
  entity.update(app, [&](CheckboxRenderer& r, dore::Context<CheckboxRenderer>&) { r.config = std::move(*this); });
  return dore::AnyView::from(entity).into_any_element();
}

dore::AnyElement CheckboxRenderer::render(dore::Window&, dore::Context<CheckboxRenderer>& cx) {
  CheckboxState current = shown();
  // The inner element is used up by one render. Rendering again without a new configuration starts
  // from a plain div, while the styles and indicators are still in `config`.
  dore::Div element = config.inner_element ? std::move(*config.inner_element) : dore::div();
  config.inner_element.reset();
  // The common style goes on first, so the style of the current state refines it.
  element = refine_with(std::move(element), config.style);
  switch (current) {
    case CheckboxState::Checked: {
      element = refine_with(std::move(element), config.checked_style);
      dore::ElementId fade = dore::ElementId::named_integer(dore::SharedString::from_static("Checkbox"), 1);
      element = std::move(element).child(dore::AnimableElement<dore::Div>(std::move(fade),
                                                                          indicator_box(config.checked_indicator),
                                                                          dore::Animation{}.with_duration(kFade))
                                             .with_animator([](dore::Div mark, float t, dore::Window&, dore::App&) {
                                               // `t` is the progress of the fade: 75 ms into the
                                               // 150 ms it is 0.5, so the mark is half opaque.
                                               mark.style().opacity = t;
                                               return mark;
                                             }));
      break;
    }
    case CheckboxState::Intermediate:
      element = refine_with(std::move(element), config.intermediate_style)
                    .child(indicator_box(config.intermediate_indicator));
      break;
    case CheckboxState::Unchecked:
      element =
          refine_with(std::move(element), config.unchecked_style).child(indicator_box(config.unchecked_indicator));
      break;
  }
  if (!config.disabled) {
    // The handler captures the state drawn in this render, so a click toggles what the user saw.
    // The weak handle keeps the element from owning its renderer.
    element = std::move(element).on_click([weak = cx.weak_entity(), current, on_toggle = config.on_toggle](
                                              const dore::ClickEvent&, dore::Window& window, dore::App& app) {
      checkbox_toggle(weak, current, on_toggle, window, app);
    });
  }
  return dore::into_any_element(std::move(element));
}

}  // namespace headless::checkbox
