/*
 * Connects the platform window's events to the Window object, which every callback reaches through
 * a weak App reference and a window handle. Most events become one step run by update_window, and
 * its failure is logged. The frame request callback does more: it reads the platform's state, runs
 * the queued frame callbacks, then chooses between drawing, presenting again and idling. It shares
 * the callback queue, the dirty flag and the active and needs-present flags with the Window, so
 * changes made on either side are seen by the other.
 */
#include <chrono>

#include "dore/window/frame_profile.h"
#include "dore/window/window.h"
#include "xlog/log/log.h"

namespace dore {
namespace {

// About 16.7 ms, one frame at 60 Hz. It is compared with the gap between two frame requests, and
// only when frame_pacing() reports 2 or more.
constexpr auto kPacingInterval = std::chrono::nanoseconds(16'667'000);

// Runs `step(Window&, App&)` against the live window; the error when the App or window is gone.
template <typename F>
vara::Result<void> update_window(const WeakApp& weak, AnyWindowHandle handle, F&& step) {
  // The strong reference keeps the App alive until the step has returned.
  std::shared_ptr<App> app = weak.upgrade();
  if (!app) return vara::fail("app was released");
  auto result =
      app->update_window(handle, [&](WindowLike& window, App& app) { step(static_cast<Window&>(window), app); });
  if (!result) return vara::fail(std::move(result).error());
  return {};
}

void log_failure(vara::Result<void> result, vara::SourceLocation at = vara::SourceLocation::current()) {
  if (!result) XLOG_ERROR("dore::window::window", "{} ({}:{})", result.error().message(), at.file, at.line);
}

}  // namespace

void Window::install_callbacks(App& app) {
  WeakApp weak = app.weak();
  AnyWindowHandle handle = handle_;
  install_input_callback(app);

  // Gone App: no answer. Gone window: no answer, and the failure is logged.
  platform_window_->on_hit_test_window_control([weak, handle]() -> std::optional<TitleBarArea> {
    // Without this check a released App would reach update_window, fail there and be logged.
    if (!weak.upgrade()) return std::nullopt;
    std::optional<TitleBarArea> area;
    log_failure(update_window(weak, handle, [&](Window& window, App&) { area = window.window_control_hit_test(); }));
    return area;
  });

  // Returns false when the App or window is gone, in which case f has not been called.
  platform_window_->on_window_context([weak, handle](UniqueFunction<void(Window&, App&)> f) {
    return update_window(weak, handle, [&](Window& window, App& app) { f(window, app); }).has_value();
  });

  platform_window_->on_close([weak, handle] {
    // Closing only marks the window here; nothing is destroyed inside the callback.
    log_failure(update_window(weak, handle, [](Window& window, App&) { window.removed_ = true; }));
  });

  platform_window_->on_request_frame([weak, handle, last_request = std::optional<InputRate::Clock::time_point>(),
                                      callbacks = next_frame_callbacks_, needs_present = needs_present_,
                                      active = active_, input_rate = input_rate_,
                                      invalidator = invalidator_](RequestFrameOptions options) mutable {
    std::uint32_t pacing = 0;
    bool present_pending = false;
    if (!update_window(weak, handle, [&](Window& window, App&) {
          pacing = window.platform_window().frame_pacing();
          present_pending = window.platform_window().is_present_pending();
        })) {
      return;
    }
    // The last present is still in flight: this request draws nothing, a later one catches up.
    if (present_pending) return;
    if (pacing >= 2) {
      auto now = InputRate::Clock::now();
      auto previous = std::exchange(last_request, now);
      if (previous && now - *previous < kPacingInterval) return;
    }
    // The queue is emptied before anything runs, so a callback that queues another one schedules
    // it for a later request and leaves this loop's vector alone.
    std::vector<FrameCallback> due = std::exchange(*callbacks, {});
    if (!due.empty()) {
      log_failure(update_window(weak, handle, [&](Window& window, App& app) {
        for (FrameCallback& callback : due) callback(window, app);
      }));
    }
    // Read after the callbacks, so that a view they dirtied is drawn in this same request.
    bool dirty = invalidator->is_dirty();
    bool draw = options.force_render || dirty;
    bool present_only = false;
    // Drawing includes a present, so present_only is set only when no draw is due. A clean window
    // with needs_present set presents its old scene again; with force_render it draws instead.
    if (options.require_presentation || *needs_present) {
      present_only = !draw;
    } else if (*active) {
      present_only = !draw && input_rate->is_high(InputRate::Clock::now());
    }
    if (draw) {
      profiled_frame([&] {
        log_failure(update_window(weak, handle, [](Window& window, App& app) {
          // The arena holds the frame's elements, so its token is cleared last, after present().
          ArenaClearNeeded clear = window.draw_frame(app);
          window.present();
          clear.clear();
        }));
      });
    } else if (present_only) {
      log_failure(update_window(weak, handle, [](Window& window, App&) { window.present(); }));
    }
    const bool idle = !draw && !present_only && due.empty();
    log_failure(update_window(weak, handle, [idle](Window& window, App&) {
      if (idle) window.platform_window().idle_frame();
      window.platform_window().complete_frame();
    }));
  });

  platform_window_->on_resize([weak, handle](Size<Pixels>, float) {
    log_failure(update_window(weak, handle, [](Window& window, App& app) { window.bounds_changed(app); }));
  });
  platform_window_->on_moved([weak, handle] {
    log_failure(update_window(weak, handle, [](Window& window, App& app) { window.bounds_changed(app); }));
  });
  platform_window_->on_appearance_changed([weak, handle] {
    log_failure(update_window(weak, handle, [](Window& window, App& app) { window.appearance_changed(app); }));
  });
  platform_window_->on_active_status_change([weak, handle](bool active) {
    log_failure(update_window(weak, handle, [active](Window& window, App& app) {
      *window.active_ = active;
      // Modifier state is read again before the observers run, so they see the keys as they are at
      // activation.
      window.modifiers_ = window.platform_window_->modifiers();
      window.caps_lock_ = window.platform_window_->caps_lock();
      notify_observers(window.activation_observers_, window, app);
      window.bounds_changed(app);
      window.refresh();
    }));
  });
  // reset_cursor_style reads this flag and leaves the platform cursor alone while it is false.
  platform_window_->on_hover_status_change([weak, handle](bool hovered) {
    log_failure(update_window(weak, handle, [hovered](Window& window, App&) {
      *window.hovered_ = hovered;
      window.refresh();
    }));
  });
}

}  // namespace dore
