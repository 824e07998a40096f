/*
 * Holds the toaster's code that does not depend on the toast type: the aligned outer column and
 * the dismiss timer. The timer removes nothing itself; it emits Dismiss, the toast plays its exit,
 * and the toast's Dismissed leads to the removal.
 */
#include "headless/components/toaster/toaster.h"

#include "dore/stateful/builder_presets.h"

namespace headless::toaster {

namespace {

// The parameters are taken by value so that they live in the coroutine's frame across the wait,
// after the caller's own copies are gone.
scheduler::Task<void> dismiss_after(dore::AsyncApp cx, std::chrono::milliseconds timeout, dore::ElementId toast_id,
                                    dore::WeakEntity<ToastElementRenderer> renderer) {
  co_await cx.background_executor().timer(timeout);
  XLOG_DEBUG(kToasterTarget, "dismiss, toast_id={}", toast_id.debug());
  auto emitted = cx.update([&](dore::App& app) {
    // A renderer that has gone before the time-out gets no event.
    if (auto strong = renderer.upgrade()) app.emit(strong->entity_id(), ToastEvent{ToastEvent::Dismiss{}});
  });
  if (!emitted) XLOG_ERROR(kToasterTarget, "{}", emitted.error());
}

}  // namespace

dore::Div toaster_container(ToasterPosition position, dore::Size<dore::Pixels> viewport) {
  dore::Div outer = dore::styled_flex_column_preset(dore::div().size(viewport.width.value, viewport.height.value));
  dore::StyleRefinement& style = outer.style();
  style.padding.top = style.padding.right = style.padding.bottom = style.padding.left =
      dore::RelativeLength::pixels(kToasterMargin);
  using dore::AlignContent;
  using dore::AlignItems;
  bool top = position == ToasterPosition::TopLeft || position == ToasterPosition::TopCenter ||
             position == ToasterPosition::TopRight;
  // In a column this sets the vertical place and align_items the horizontal one: BottomRight gives
  // End and FlexEnd.
  style.justify_content = top ? AlignContent::Start : AlignContent::End;
  switch (position) {
    case ToasterPosition::TopLeft:
    case ToasterPosition::BottomLeft: style.align_items = AlignItems::FlexStart; break;
    case ToasterPosition::TopCenter:
    case ToasterPosition::BottomCenter: style.align_items = AlignItems::Center; break;
    case ToasterPosition::TopRight:
    case ToasterPosition::BottomRight: style.align_items = AlignItems::FlexEnd; break;
  }
  return outer;
}

// The time-out must be set, as it is read without a test; add_toast checks it first.
void start_dismiss_timer(const ToastState& state, dore::App& app) {
  XLOG_DEBUG(kToasterTarget, "toast_timeout={}ms", state.timeout->count());
  // The task is detached and runs its full time even if the toast leaves early. It holds the
  // renderer weakly, so waiting does not keep it alive.
  app.spawn([timeout = *state.timeout, toast_id = state.toast_id,
             renderer = state.element_renderer().downgrade()](dore::AsyncApp cx) {
       return dismiss_after(std::move(cx), timeout, std::move(toast_id), std::move(renderer));
     })
      .detach();
}

}  // namespace headless::toaster
