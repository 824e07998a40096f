/*
 * Draws a toast from its shared state and runs its entrance and exit. Events emitted on the
 * renderer reach the subscription made in create, which stores them as the status and notifies;
 * render then picks the animation from that status. The end of the exit emits Dismissed on the
 * same renderer, closing the circle. The renderer must therefore be set before create is called.
 */
#include "headless/components/toaster/toast.h"

#include "dore/animation/animable_element.h"
#include "dore/stateful/builder_presets.h"
#include "headless/components/tooltip/tooltip.h"
#include "vara/panic/panic.h"
#include "xlog/log/log.h"

namespace headless::toaster {

namespace {

constexpr std::string_view kTarget = "headless::components::toaster::toast::toast";
constexpr std::chrono::milliseconds kDuration{150};
constexpr float kTravel = 45.0f;

dore::Div base_div(const ToastState& state) {
  dore::Div div;
  if (state.element_steps) {
    // Runs from last to first: steps {a, b} give a(b(div)), so a has the last word.
    for (auto step = state.element_steps->rbegin(); step != state.element_steps->rend(); ++step) {
      div = (*step)(std::move(div));
    }
  }
  return div;
}

dore::Div close_button(const ToastState& state) {
  // The click handler runs after this call has returned, so it captures the entity and not the
  // state reference.
  dore::Entity<ToastElementRenderer> renderer = state.element_renderer();
  return dore::div()
      .id("CloseButton")
      .tooltip([](dore::Window&, dore::App& app) {
        return tooltip::Tooltip::view(tooltip::Tooltip::new_text("Close", app));
      })
      .on_click([renderer](const dore::ClickEvent&, dore::Window& window, dore::App& app) {
        app.emit(renderer.entity_id(), ToastEvent{ToastEvent::Dismiss{}});
        // Keeps the click from going on to what lies under the toast.
        window.input_state().propagate_event = 0;
      })
      .child((*state.close_icon)());
}

}  // namespace

const dore::Entity<ToastElementRenderer>& ToastState::element_renderer() const {
  if (!renderer) vara::panic("Defaultable option value must be present");
  return *renderer;
}

// With c2 = 0, c3 = 1 and t = 2/3 this is 3 · 4/9 · 1/3 + 8/27 = 20/27, about 0.7407.
float bezier_ease(float, float, float c2, float c3, float t) {
  float u = 1.0f - t;
  return 3.0f * c2 * t * u * u + 3.0f * c3 * t * t * u + t * t * t;
}

float toast_ease(float t) { return bezier_ease(0.4f, 0.2f, 0.0f, 1.0f, t); }

// At t = 0.5 the entrance is 22.5 px above its place and the exit 22.5 px right of it, both at
// opacity 0.5. The offset not in use stays unset.
ToastStep toast_animation_step(bool exiting, float t) {
  if (exiting) return {std::nullopt, kTravel * t, 1.0f - t};
  return {kTravel * t - kTravel, std::nullopt, t};
}

dore::Entity<Toast> Toast::create(SharedToastState state, dore::App& app) {
  // Copied before the lambda below moves `state` away.
  dore::Entity<ToastElementRenderer> renderer = state->element_renderer();
  return app.new_entity<Toast>([&](dore::Context<Toast>& cx) {
    // Weak, because the toast owns the subscription and a strong handle in its callback would keep
    // the toast alive.
    dore::WeakEntity<Toast> self = cx.weak_entity();
    dore::Subscription subscription = app.subscribe<ToastEvent>(
        renderer, [self](dore::Entity<ToastElementRenderer>, const ToastEvent& event, dore::App& app) {
          auto toast = self.upgrade();
          if (!toast) return;
          toast->update(app, [&](Toast& t, dore::Context<Toast>& cx) {
            t.state_->status = event;
            cx.notify();
          });
        });
    return Toast(std::move(state), std::move(subscription));
  });
}

dore::AnyElement Toast::render(dore::Window&, dore::Context<Toast>& cx) {
  ToastState& state = *state_;
  bool exiting = state.status.is_dismiss();

  dore::Div row = base_div(state).id("Toast").flex().block_mouse();
  row.style().align_items = dore::AlignItems::Center;
  row.style().gap = {dore::RelativeLength::rems(0.5f), dore::RelativeLength::rems(0.5f)};
  row = refine_with(std::move(row), state.refinements);

  dore::Div message = dore::text_ellipsis(dore::div().overflow_hidden());
  message.style().flex_grow = 1;
  message.style().text.line_clamp = 3;
  if (state.content) message = std::move(message).child((*state.content)(cx.app()));
  row = std::move(row).child(std::move(message));
  if (!state.timeout && state.close_icon) row = std::move(row).child(close_button(state));

  dore::AnyElement finished = dore::into_any_element(std::move(row));
  // The decorator wraps the row inside the animated div, so whatever it adds slides and fades with
  // the toast.
  if (state.decorator) finished = (*state.decorator)(std::move(finished), cx.app());

  // The exit has an id of its own, so it starts from progress 0 and does not carry on the
  // entrance's clock.
  dore::ElementId id = dore::ElementId::named_integer(dore::SharedString::from_static("Animation"), exiting ? 1 : 0);
  dore::Entity<ToastElementRenderer> renderer = state.element_renderer();
  auto animated = dore::AnimableElement<dore::Div>(std::move(id), dore::div().flex().child(std::move(finished)),
                                                   dore::Animation{}.with_duration(kDuration).with_easing(&toast_ease))
                      .with_animator([exiting](dore::Div div, float t, dore::Window&, dore::App&) {
                        ToastStep step = toast_animation_step(exiting, t);
                        if (step.top) div.style().inset.top = dore::Length::pixels(*step.top);
                        if (step.left) div.style().inset.left = dore::Length::pixels(*step.left);
                        div.style().opacity = step.opacity;
                        return div;
                      })
                      .on_complete([renderer, exiting](dore::Div&, dore::Window& window, dore::App& app) {
                        XLOG_DEBUG(kTarget, "is_awaiting={}", exiting);
                        // The entrance completes too; emitting Dismissed then would make the
                        // toaster drop a toast that has just arrived.
                        if (!exiting) return;
                        app.emit(renderer.entity_id(), ToastEvent{ToastEvent::Dismissed{}});
                        // The removal caused by the event shows only when the window draws again.
                        window.request_animation_frame();
                      });
  return dore::into_any_element(std::move(animated));
}

}  // namespace headless::toaster
