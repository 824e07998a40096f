/*
 * Builds a scroll area as two layers: a tracking div that holds and scrolls the content, and an
 * overlay that holds the scrollbars. Both layers and the bars work on the same scroll handle,
 * which element state carries from frame to frame. Layout creates the two layers and passes them
 * on as request state; prepaint and paint then run through them in the same order. Layout also
 * moves the content out of the element, so an element serves for one layout.
 */
#include "headless/components/scroll/scroll.h"

#include "dore/window/window.h"
#include "vara/panic/panic.h"
#include "xlog/log/log.h"

namespace headless::scroll {
namespace {

constexpr const char* kTarget = "headless::components::scroll::scroll";
using dore::Length;
using dore::Pixels;

// -limit <= value <= 0 in the total order of floats: -0 passes, NaN never does.
bool within(float value, float limit) { return !(value < -limit) && !(value > 0.0f) && !std::isnan(value); }

dore::Div absolute_box() {
  dore::Div box;
  box.style().position = dore::Position::Absolute;
  return box;
}

}  // namespace

// Judges each axis by itself and then combines the results. With ScrollAxis::Both, an offset of
// (0, -10) and limits of (0, 100), the width limit rules out the horizontal axis and the claim is
// BlockScrollY.
dore::HitboxBlocking wheel_claim(ScrollAxis axis, dore::Point<Pixels> offset, dore::Size<Pixels> max) {
  bool vertical = axis != ScrollAxis::Horizontal && max.height.value > 0.0f && within(offset.y.value, max.height.value);
  bool horizontal = axis != ScrollAxis::Vertical && max.width.value > 0.0f && within(offset.x.value, max.width.value);
  if (vertical && horizontal) return dore::HitboxBlocking::BlockScroll;
  if (vertical) return dore::HitboxBlocking::BlockScrollY;
  if (horizontal) return dore::HitboxBlocking::BlockScrollX;
  return dore::HitboxBlocking::PassThrough;
}

std::pair<dore::LayoutNodeId, ScrollElement::RequestLayoutState> ScrollElement::request_layout(
    const std::optional<dore::UniqueElementId>& id, dore::Window& window, dore::App& app) {
  // The handle is stored under this id, so without one the scroll position could not survive the
  // frame.
  if (!id) vara::panic("unique_element_id should be provided for scroll");
  return window.with_element_state<ScrollElementState>(*id, [&](std::optional<ScrollElementState> stored,
                                                                dore::Window& window) {
    // A handle offered after the first frame changes nothing.
    dore::ScrollHandle handle = stored ? stored->handle : scroll_handle.value_or(dore::ScrollHandle());
    XLOG_DEBUG(kTarget, "bounds={}", handle.bounds().size.height.value);
    dore::Div tracking = dore::div().id("ScrollContent").track_scroll(handle);
    if (axis_ != ScrollAxis::Horizontal) handle.log_offsets();
    // Offset and limit are read before this frame is laid out, so the claim rests on what the
    // handle already holds.
    dore::HitboxBlocking claim = wheel_claim(axis_, handle.offset(), handle.max_offset());
    if (claim != dore::HitboxBlocking::PassThrough) tracking = std::move(tracking).block_mouse(claim);
    dore::StyleRefinement& style = tracking.style();
    style.overflow = {dore::Overflow::Scroll, dore::Overflow::Scroll};
    // An unset optional does not equal false, so only an explicit false pins the tracking div by
    // its insets; unset and true both size it to the full parent.
    if (content_fills_by_size == false) {
      style.position = dore::Position::Absolute;
      style.inset.top = style.inset.right = style.inset.bottom = style.inset.left = Length::pixels(0);
    } else {
      style.size.width = Length::fraction_of(1.0f);
      style.size.height = Length::fraction_of(1.0f);
    }
    // The content keeps its own extent on the axes that scroll (it never shrinks to the area),
    // and fills the area across a single scrolling axis.
    style.display = dore::Display::Flex;
    style.flex_direction = axis_ == ScrollAxis::Vertical ? dore::FlexDirection::Column : dore::FlexDirection::Row;
    // The cross axis of a row is the height. Without FlexStart, content of automatic height would
    // be stretched to the area instead of keeping its own height.
    if (axis_ == ScrollAxis::Both) style.align_items = dore::AlignItems::FlexStart;
    content_->style().flex_shrink = 0;
    tracking = std::move(tracking).child(std::move(*content_));
    content_.reset();

    // The bars sit in a layer beside the tracking div, not inside it, so they stay in place while
    // the content scrolls.
    dore::Div overlay = absolute_box();
    overlay.style().inset.top = overlay.style().inset.right = overlay.style().inset.bottom =
        overlay.style().inset.left = Length::pixels(0);
    float thickness = scrollbar::scrollbar_style(app).thickness;
    if (axis_ != ScrollAxis::Horizontal) {
      dore::Div box = absolute_box();
      // Left stays unset: with top, right and bottom at zero and a fixed width, the box is a strip
      // along the right edge.
      box.style().inset.top = box.style().inset.right = box.style().inset.bottom = Length::pixels(0);
      box.style().size.width = Length::pixels(thickness);
      overlay = std::move(overlay).child(std::move(box).child(
          scrollbar::Scrollbar(dore::ElementId::code_location(), handle).inset(std::move(vertical_scrollbar_inset))));
    }
    // With ScrollAxis::Both, each box spans its whole side and the two overlap in the bottom right
    // corner. The insets can shorten the tracks within the boxes.
    if (axis_ != ScrollAxis::Vertical) {
      dore::Div box = absolute_box();
      box.style().inset.left = box.style().inset.right = box.style().inset.bottom = Length::pixels(0);
      box.style().size.height = Length::pixels(thickness);
      overlay =
          std::move(overlay).child(std::move(box).child(scrollbar::Scrollbar(dore::ElementId::code_location(), handle)
                                                            .horizontal()
                                                            .inset(std::move(horizontal_scrollbar_inset))));
    }
    RequestLayoutState state{dore::into_any_element(std::move(tracking)), dore::into_any_element(std::move(overlay))};
    dore::LayoutNodeId children[] = {state.tracking->request_layout(window, app),
                                     state.overlay->request_layout(window, app)};
    dore::Style own;
    own.size = {Length::fraction_of(1.0f), Length::fraction_of(1.0f)};
    own.overflow = {dore::Overflow::Hidden, dore::Overflow::Hidden};
    dore::LayoutNodeId node = window.request_layout(own, children);
    // The inner pair is the result of request_layout; the state beside it is stored under the id,
    // and the next frame takes its handle from there.
    return std::pair{std::pair{node, std::move(state)}, ScrollElementState{handle}};
  });
}

ScrollElement::PrepaintState ScrollElement::prepaint(const std::optional<dore::UniqueElementId>&, dore::Bounds<Pixels>,
                                                     RequestLayoutState& state, dore::Window& window, dore::App& app) {
  // The overlay follows the tracking div here and in paint, which puts the bars above the content.
  state.tracking->prepaint(window, app);
  state.overlay->prepaint(window, app);
  return {};
}

void ScrollElement::paint(const std::optional<dore::UniqueElementId>&, dore::Bounds<Pixels>, RequestLayoutState& state,
                          PrepaintState&, dore::Window& window, dore::App& app) {
  state.tracking->paint(window, app);
  state.overlay->paint(window, app);
}

}  // namespace headless::scroll
