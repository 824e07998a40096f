/*
 * Runs a button's hold action after a delay, then repeatedly if an interval is set, until
 * something ends the hold. A left press stores a spawned task in the HoldState behind the
 * HoldTaskCell; the release, move, window-exit and deactivation callbacks end the hold by calling
 * stop() on that same state. The window keeps the cell as element state, so listeners built in
 * different frames act on one hold. The settings are copied at the press, so a later build does
 * not alter a hold already running.
 */
#include "headless/components/button/holdable_button.h"

#include "dore/app/app.h"
#include "dore/window/window.h"
#include "xlog/log/log.h"

namespace headless::button {

namespace {

constexpr std::string_view kTarget = "headless::components::button::xcomponents::holdable_button";

// Runs the hold action in its window; false once the window or the application is gone.
bool run_hold_action(const dore::WeakApp& app, dore::AnyWindowHandle handle, const Button::HoldAction& on_hold) {
  // The result is nested: the outer one fails when the application cannot be updated, the inner
  // one when the window cannot. Both have to be tested before the action counts as run.
  auto ran = app.update([&](dore::App& app) {
    return app.update_window(
        handle, [&](dore::WindowLike& window, dore::App& app) { on_hold(static_cast<dore::Window&>(window), app); });
  });
  if (!ran) {
    XLOG_ERROR(kTarget, "{}", ran.error());
    return false;
  }
  if (!*ran) {
    XLOG_ERROR(kTarget, "{}", ran->error());
    return false;
  }
  return true;
}

// The parameters are taken by value because the coroutine outlives its caller's frame, and
// references would dangle after the first co_await. `settings.on_hold` must not be null. With a
// delay of 400 ms and an interval of 100 ms the action runs at about 400, 500 and 600 ms; each
// interval starts after the previous action returns, so a slow action stretches the rhythm.
scheduler::Task<void> hold_task(dore::WeakApp app, dore::AnyWindowHandle handle, HoldSettings settings,
                                scheduler::BackgroundExecutor background) {
  co_await background.timer(settings.delay);
  if (!run_hold_action(app, handle, *settings.on_hold)) co_return;
  if (!settings.interval) co_return;
  while (true) {
    co_await background.timer(*settings.interval);
    if (!run_hold_action(app, handle, *settings.on_hold)) co_return;
  }
}

void start_hold(const HoldTaskCell& cell, const HoldSettings& settings, dore::Window& window, dore::App& app) {
  std::optional<dore::AnyWindowHandle> handle = window.handle();
  if (!handle) return;
  XLOG_DEBUG(kTarget, "on_mouse_down");
  // A press that arrives while an earlier hold is still recorded ends that one before its task is
  // replaced.
  cell->stop();
  cell->task = app.spawn([settings, handle = *handle](dore::AsyncApp cx) {
    return hold_task(cx.weak_app(), handle, settings, cx.background_executor());
  });
  // The cell owns this subscription, so the callback holds the cell weakly; a shared pointer here
  // would form a cycle that keeps the HoldState alive.
  cell->deactivation =
      window.observe_activation([weak = std::weak_ptr<HoldState>(cell)](dore::Window& window, dore::App&) {
        if (window.is_window_active()) return true;
        if (auto cell = weak.lock()) cell->stop();
        return false;
      });
}

// The button's own element, and at paint the listener that ends the hold when the pointer
// leaves the window.
class HoldArea {
 public:
  using RequestLayoutState = dore::AnyElement;
  using PrepaintState = std::monostate;

  HoldArea(dore::AnyElement inner, HoldTaskCell cell) : inner_(std::move(inner)), cell_(std::move(cell)) {}

  std::optional<dore::ElementId> id() const { return std::nullopt; }
  std::pair<dore::LayoutNodeId, RequestLayoutState> request_layout(const std::optional<dore::UniqueElementId>&,
                                                                   dore::Window& window, dore::App& app) {
    dore::LayoutNodeId layout = inner_->request_layout(window, app);
    // The element moves into the layout state, which prepaint and paint receive. `inner_` is empty
    // afterwards, so a HoldArea can be laid out once.
    dore::AnyElement inner = std::move(*inner_);
    inner_.reset();
    return {layout, std::move(inner)};
  }
  PrepaintState prepaint(const std::optional<dore::UniqueElementId>&, dore::Bounds<dore::Pixels>,
                         RequestLayoutState& inner, dore::Window& window, dore::App& app) {
    inner.prepaint(window, app);
    return {};
  }
  void paint(const std::optional<dore::UniqueElementId>&, dore::Bounds<dore::Pixels>, RequestLayoutState& inner,
             PrepaintState&, dore::Window& window, dore::App& app) {
    inner.paint(window, app);
    // The listener is registered anew at each paint and shares ownership of the cell, so it does
    // not depend on this HoldArea staying alive.
    window.on_mouse_event(
        [cell = cell_](const dore::InputEventRef& event, dore::ListenerPhase, dore::Window&, dore::App&) {
          if (event.get<dore::MouseExitedEvent>() && cell->running()) cell->stop();
        });
  }

 private:
  std::optional<dore::AnyElement> inner_;
  HoldTaskCell cell_;
};

}  // namespace

HoldTaskCell hold_task_cell(const dore::ElementId& id, dore::Window& window) {
  dore::ElementId key = dore::ElementId::named_child(id, dore::SharedString::from_static("hold_task"));
  return window.with_element_id(key, [&](std::optional<dore::UniqueElementId> unique) {
    return window.with_element_state<HoldTaskCell>(*unique, [](std::optional<HoldTaskCell> state, dore::Window&) {
      HoldTaskCell cell = state ? std::move(*state) : std::make_shared<HoldState>();
      // Both halves of the pair point to the same HoldState: one goes back into the window's
      // element state, the other to the caller.
      return std::pair{cell, cell};
    });
  });
}

dore::Div install_hold_listeners(dore::Div inner, const HoldTaskCell& cell, HoldSettings settings) {
  return std::move(inner)
      .on_mouse<dore::MouseDownEvent>([cell, settings](const dore::MouseDownEvent& event, dore::ListenerPhase phase,
                                                       const dore::Hitbox& hitbox, dore::Window& window,
                                                       dore::App& app) {
        if (phase != dore::ListenerPhase::Bubble || event.button != dore::MouseButton::left()) return;
        if (!hitbox.is_hovered(window)) return;
        start_hold(cell, settings, window, app);
      })
      // A left release ends the hold wherever it happens: over the button, elsewhere in the
      // window, or outside it (the press's grab still reports it here).
      .on_mouse<dore::MouseUpEvent>([cell](const dore::MouseUpEvent& event, dore::ListenerPhase phase,
                                           const dore::Hitbox&, dore::Window&, dore::App&) {
        // Unlike the press, the release is taken in the capture phase and without a hover test.
        if (phase != dore::ListenerPhase::Capture || event.button != dore::MouseButton::left()) return;
        if (!cell->running()) return;
        XLOG_DEBUG(kTarget, "on_mouse_up");
        cell->stop();
      })
      .on_mouse<dore::MouseMoveEvent>([cell](const dore::MouseMoveEvent&, dore::ListenerPhase phase,
                                             const dore::Hitbox& hitbox, dore::Window& window, dore::App&) {
        if (phase != dore::ListenerPhase::Capture || !cell->running()) return;
        // Dragging off the button ends the hold for good: moving back does not resume it, since a
        // hold starts from a press.
        if (!hitbox.is_hovered(window)) cell->stop();
      });
}

dore::AnyElement hold_area(dore::Div inner, HoldTaskCell cell) {
  return dore::into_any_element(HoldArea(dore::into_any_element(std::move(inner)), std::move(cell)));
}

}  // namespace headless::button
