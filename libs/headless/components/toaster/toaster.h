// Toaster: the toasts of one window, and where they stand. It holds a list entity of the toast
// views (of the styled set's toast type T), oldest first, and shows the newest five in a column
// in one corner or edge centre of the window, 8 px from its edges, drawn above everything else
// and moved off the window's keep-clear areas (an open drawer's title row and close button).
//
// `add_toast` appends a toast, starts its dismiss timer when it has a time-out, and removes it
// (with every toast of the same id) once it has left. The list is not capped; a toast beyond the
// newest five waits unseen until newer ones leave.
//
// A toast type T provides `const SharedToastState& toast_state() const` and renders as a view.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "dore/app/app.h"
#include "dore/element/deferred.h"
#include "dore/element/view.h"
#include "dore/vec_entity/vec_entity.h"
#include "headless/components/popover/anchored_layer.h"
#include "headless/components/toaster/clear_placement.h"
#include "headless/components/toaster/toast.h"
#include "headless/components/xhelper/subscribe_while.h"
#include "xlog/log/log.h"

namespace headless::toaster {

enum class ToasterPosition : std::uint8_t {
  TopLeft = 0,
  TopCenter = 1,
  TopRight = 2,
  BottomRight = 3,
  BottomCenter = 4,
  BottomLeft = 5
};

inline constexpr std::size_t kShownToasts = 5;
// The room kept between the stack and the window's edges.
inline constexpr float kToasterMargin = 8;
inline constexpr std::string_view kToasterTarget = "headless::components::toaster::toaster::toaster";

// The toaster's outer column, as large as the window, aligned for `position`.
dore::Div toaster_container(ToasterPosition position, dore::Size<dore::Pixels> viewport);
// Emits `Dismiss` on the toast's renderer after `timeout`, unless the application is gone.
void start_dismiss_timer(const ToastState& state, dore::App& app);

template <typename T>
struct Toaster {
  dore::VecHandle<T> toast_entities;
  ToasterPosition position = ToasterPosition::TopRight;
  // The band at the window's top the toasts keep clear of (a title bar's controls).
  dore::Pixels top_inset{0};

  static dore::Entity<Toaster> create(ToasterPosition position, dore::App& app) {
    return app.new_entity<Toaster>(Toaster{dore::new_vec_entity<T>(app), position});
  }

  // Called in the toaster's context with the new toast.
  static void add_toast(const dore::Entity<Toaster>& toaster, dore::Entity<T> toast, dore::App& app) {
    SharedToastState state = toast.read(app).toast_state();
    XLOG_DEBUG(kToasterTarget, "toast_id={}, timeout={}", state->toast_id.debug(),
               state->timeout ? fmt::format("Some({}ms)", state->timeout->count()) : std::string("None"));
    if (state->timeout) start_dismiss_timer(*state, app);
    const dore::VecHandle<T>& list = toaster.read(app).toast_entities;
    dore::vec_insert(app, list, list.read(app).items.size(), toast);
    app.notify(toaster.entity_id());
    dore::WeakEntity<Toaster> weak = toaster.downgrade();
    dore::ElementId toast_id = state->toast_id;
    subscribe_while<ToastEvent>(
        app, state->element_renderer(),
        [weak, toast_id](dore::Entity<ToastElementRenderer>, const ToastEvent& event, dore::App& app) {
          if (!event.is_dismissed()) return true;
          auto strong = weak.upgrade();
          if (!strong) return false;
          remove_toasts(*strong, toast_id, app);
          return false;
        });
  }

  // Removes every toast whose id is `toast_id`, keeping the order of the others.
  static void remove_toasts(const dore::Entity<Toaster>& toaster, const dore::ElementId& toast_id, dore::App& app) {
    const dore::VecHandle<T>& list = toaster.read(app).toast_entities;
    std::size_t before = list.read(app).items.size();
    dore::vec_retain(app, list, [&](const T& toast) { return !(toast.toast_state()->toast_id == toast_id); });
    if (list.read(app).items.size() != before) {
      app.notify(list.entity_id());
      app.notify(toaster.entity_id());
    }
  }

  dore::AnyElement render(dore::Window& window, dore::Context<Toaster>& cx) {
    std::vector<dore::Entity<T>> toasts = toast_entities.read(cx.app()).items;
    std::size_t shown = std::min(toasts.size(), kShownToasts);
    XLOG_DEBUG(kToasterTarget, "toast_entities.len={}", shown);
    dore::Div column = dore::div().flex_col();
    column.style().gap = {dore::RelativeLength::rems(0.75f), dore::RelativeLength::rems(0.75f)};
    for (std::size_t i = toasts.size() - shown; i < toasts.size(); ++i) {
      column = std::move(column).child(dore::AnyView::from(toasts[i]));
    }
    dore::Size<dore::Pixels> room = window.viewport_size();
    room.height = dore::Pixels{std::max(0.0f, room.height.value - top_inset.value)};
    dore::Div outer =
        toaster_container(position, room)
            .child(ClearOfKeepClearAreas(dore::into_any_element(std::move(column)), dore::Pixels{kToasterMargin}));
    return dore::into_any_element(popover::AnchoredLayer()
                                      .position({dore::Pixels{0}, top_inset})
                                      .corner(dore::Corner::TopLeft)
                                      .coordinates(popover::LayerCoordinates::Window)
                                      .fit(popover::LayerFit::snap())
                                      .child(dore::Deferred(dore::into_any_element(std::move(outer)), 0)));
  }
};

}  // namespace headless::toaster
