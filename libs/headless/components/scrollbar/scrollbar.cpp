/*
 * Draws a scrollbar over a handle it shares with the scrolled content and turns mouse input into
 * new offsets. Each render fetches the renderer kept under the scrollbar's id, gives it the
 * current props and wraps it in a leaf element. Painting derives the thumb from the handle's
 * viewport, limit and offset, then registers a mouse listener that works with exactly that
 * geometry. The listener writes offsets back to the handle, and thumb state and visibility to the
 * renderer, and the next paint reads both.
 */
#include "headless/components/scrollbar/scrollbar.h"

#include <algorithm>
#include <cmath>

#include "dore/app/async_app.h"
#include "dore/window/window.h"
#include "headless/components/xhelper/keyed_renderer.h"
#include "xlog/log/log.h"

namespace headless::scrollbar {
namespace {

constexpr const char* kElementTarget = "headless::components::scrollbar::xelement";
constexpr const char* kRendererTarget = "headless::components::scrollbar::xrenderer";
// Applied in viewport pixels, before the thumb is scaled to its track. It also decides when there
// is no thumb: a viewport shorter than this cannot hold one.
constexpr float kMinThumb = 25.0f;

using dore::Pixels;

float along(dore::Point<Pixels> point, ScrollbarAxis axis) {
  return axis == ScrollbarAxis::Vertical ? point.y.value : point.x.value;
}
float along(dore::Size<Pixels> size, ScrollbarAxis axis) {
  return axis == ScrollbarAxis::Vertical ? size.height.value : size.width.value;
}

// The parameters are taken by value because the coroutine uses them after the wait. The weak
// reference keeps a pending timer from holding the renderer alive; if it is gone by then, nothing
// happens.
scheduler::Task<void> hide_after_a_second(dore::AsyncApp cx, dore::WeakEntity<ScrollbarRenderer> renderer) {
  XLOG_DEBUG(kRendererTarget, "visible");
  co_await cx.background_executor().timer(std::chrono::seconds(1));
  (void)cx.update([&](dore::App& app) {
    if (auto strong = renderer.upgrade()) {
      app.update(*strong, [](ScrollbarRenderer& r, dore::Context<ScrollbarRenderer>&) {
        r.visibility = ScrollbarVisibility::Hidden;
      });
    }
  });
}

// The bar itself: a leaf as thick as the window's track, drawing the thumb from its renderer.
class ScrollbarElement {
 public:
  using RequestLayoutState = std::monostate;
  struct PrepaintState {
    dore::Hitbox hitbox;
  };

  explicit ScrollbarElement(dore::Entity<ScrollbarRenderer> renderer) : renderer_(std::move(renderer)) {}

  // The element keeps no state under an id of its own; what lasts between frames lives in the
  // renderer.
  std::optional<dore::ElementId> id() const { return std::nullopt; }

  std::pair<dore::LayoutNodeId, RequestLayoutState> request_layout(const std::optional<dore::UniqueElementId>&,
                                                                   dore::Window& window, dore::App& app) {
    // The dereference relies on Scrollbar::render, which sets the props before it creates this
    // element.
    const ScrollbarProps& props = *app.read(renderer_).props;
    float thickness = scrollbar_style(app).thickness;
    dore::Style style;
    bool vertical = props.axis == ScrollbarAxis::Vertical;
    style.size = {vertical ? dore::Length::pixels(thickness) : dore::Length::fraction_of(1.0f),
                  vertical ? dore::Length::fraction_of(1.0f) : dore::Length::pixels(thickness)};
    style.flex_shrink = 0;
    return {window.request_layout(style, {}), {}};
  }

  PrepaintState prepaint(const std::optional<dore::UniqueElementId>&, dore::Bounds<Pixels> bounds, RequestLayoutState&,
                         dore::Window& window, dore::App&) {
    return window.with_content_mask(dore::ContentMask<Pixels>{bounds, bounds, {}, 0}, [&] {
      return PrepaintState{window.insert_hitbox(bounds, dore::HitboxBlocking::PassThrough)};
    });
  }

  void paint(const std::optional<dore::UniqueElementId>&, dore::Bounds<Pixels> bounds, RequestLayoutState&,
             PrepaintState& prepaint, dore::Window& window, dore::App& app) {
    window.with_content_mask(dore::ContentMask<Pixels>{bounds, bounds, {}, 0},
                             [&] { paint_bar(bounds, prepaint, window, app); });
  }

 private:
  void paint_bar(dore::Bounds<Pixels> bounds, PrepaintState& prepaint, dore::Window& window, dore::App& app) {
    const ScrollbarRenderer& renderer = app.read(renderer_);
    const ScrollbarProps& props = *renderer.props;
    const ScrollbarStyle& style = scrollbar_style(app);
    ScrollbarAxis axis = props.axis;
    float viewport = along(props.handle.bounds().size, axis);
    float max = along(props.handle.max_offset(), axis);
    float offset = along(props.handle.offset(), axis);
    Pixels rem = window.rem_size();
    // Padding and insets shorten the track at both ends. For a bar starting at 10 and 100 long,
    // with a padding of 2 and insets of 5 and 3, the track runs from 17 to 105.
    float start = along(bounds.origin, axis) + style.padding;
    float end = along(bounds.origin, axis) + along(bounds.size, axis) - style.padding;
    if (props.inset) {
      start += (axis == ScrollbarAxis::Vertical ? props.inset->top : props.inset->left).to_pixels(rem).value;
      end -= (axis == ScrollbarAxis::Vertical ? props.inset->bottom : props.inset->right).to_pixels(rem).value;
    }
    std::optional<ThumbGeometry> thumb = thumb_geometry(viewport, max, offset, start, end);
    // Without a thumb no listener is registered either, so the bar ignores the mouse altogether.
    if (!thumb) return;

    bool hidden = renderer.visibility == ScrollbarVisibility::Hidden;
    XLOG_DEBUG(kElementTarget, "is_invisible={}", hidden);
    bool dragging = renderer.thumb.kind == ThumbKind::Dragging;
    float cross = axis == ScrollbarAxis::Vertical ? bounds.size.width.value : bounds.size.height.value;
    // The thumb takes two thirds of the bar's thickness, against its left or top edge: a bar 12
    // thick gets a thumb of 8 with corner radii of 4.
    float thumb_thickness = cross / 1.5f;
    dore::Bounds<Pixels> thumb_bounds =
        axis == ScrollbarAxis::Vertical
            ? dore::Bounds<Pixels>{{bounds.origin.x, Pixels{thumb->track_start + thumb->thumb_start}},
                                   {Pixels{thumb_thickness}, Pixels{thumb->thumb_length}}}
            : dore::Bounds<Pixels>{{Pixels{thumb->track_start + thumb->thumb_start}, bounds.origin.y},
                                   {Pixels{thumb->thumb_length}, Pixels{thumb_thickness}}};
    // A drag keeps the thumb painted even when the hide timer runs out while the pointer rests.
    if (dragging || !hidden) {
      dore::Hsla colour = renderer.thumb.kind == ThumbKind::Dragging ? style.dragging
                          : renderer.thumb.kind == ThumbKind::Hover  ? style.hover
                                                                     : style.ready;
      dore::QuadRequest quad = dore::paint_quad_at(thumb_bounds, colour);
      quad.corner_radii = dore::Corners<Pixels>::all(Pixels{thumb_thickness * 0.5f});
      window.paint_quad(quad);
      // During a drag the pointer may leave the bar, so the cursor is set for the whole window;
      // otherwise it applies only over the hitbox.
      if (dragging) {
        window.set_window_cursor_style(dore::CursorStyle::Arrow);
      } else {
        window.set_cursor_style(dore::CursorStyle::Arrow, prepaint.hitbox.id);
      }
    }
    // Runs for a hidden bar too, since it is these listeners that make the bar visible again.
    register_listeners(bounds, prepaint.hitbox, thumb_bounds, *thumb, max, props, window);
  }

  void register_listeners(dore::Bounds<Pixels> bounds, const dore::Hitbox& hitbox, dore::Bounds<Pixels> thumb_bounds,
                          ThumbGeometry thumb, float max, const ScrollbarProps& props, dore::Window& window) {
    ScrollbarAxis axis = props.axis;
    ScrollbarHandle handle = props.handle;
    // Maps a pointer position to an offset with the geometry of this paint. Only the bar's own
    // axis changes; the other coordinate is written back as read.
    auto move_to = [handle, axis, thumb, max](float pointer, float grab) {
      float value = offset_for_pointer(thumb, pointer, grab, max);
      dore::Point<Pixels> current = handle.offset();
      handle.set_offset(axis == ScrollbarAxis::Vertical ? dore::Point<Pixels>{current.x, Pixels{value}}
                                                        : dore::Point<Pixels>{Pixels{value}, current.y});
    };
    // The listener outlives this call, so it captures copies. A local copy of the entity saves it
    // from capturing the element itself.
    dore::Entity<ScrollbarRenderer> renderer = renderer_;
    window.on_mouse_event([=, hitbox = hitbox](const dore::InputEventRef& event, dore::ListenerPhase phase,
                                               dore::Window& window, dore::App& app) {
      if (phase != dore::ListenerPhase::Bubble) return;
      if (const auto* down = event.get<dore::MouseDownEvent>()) {
        // A press on what lies over the bar (a panel's resize handle) is not the bar's.
        if (down->button.kind != dore::MouseButton::Kind::Left || !bounds.contains(down->position) ||
            !hitbox.is_hovered(window))
          return;
        float pointer = along(down->position, axis);
        if (thumb_bounds.contains(down->position)) {
          app.update(renderer, [&](ScrollbarRenderer& r, dore::Context<ScrollbarRenderer>&) {
            // Remembers how far into the thumb the press landed, so that the thumb does not jump
            // when the drag begins: a thumb starting at 30 and pressed at 42 keeps 12.
            r.thumb = ThumbState{ThumbKind::Dragging, pointer - (thumb.track_start + thumb.thumb_start)};
          });
          handle.drag_started();
          window.refresh();
          window.input_state().propagate_event = 0;
        } else {
          // A press on the track beside the thumb centres the thumb on the pointer, as far as the
          // track allows. It starts no drag.
          move_to(pointer, thumb.thumb_length * 0.5f);
          window.refresh();
        }
      } else if (const auto* wheel = event.get<dore::ScrollWheelEvent>()) {
        XLOG_DEBUG(kElementTarget, "scroll_wheel_event");
        // Comes before the bounds test, so that a wheel turn anywhere in the viewport reveals the
        // bar, while only one over the bar itself scrolls from here.
        app.update(renderer,
                   [&](ScrollbarRenderer& r, dore::Context<ScrollbarRenderer>& cx) { r.show(wheel->position, cx); });
        if (!bounds.contains(wheel->position)) return;
        Pixels line_height = window.text_style().line_height_in_pixels(window.rem_size());
        // The line height is there for deltas given in lines; it is rounded so that a line step is
        // a whole number of pixels.
        dore::Point<Pixels> delta = wheel->delta.to_pixels(Pixels{std::round(line_height.value)});
        dore::Point<Pixels> current = handle.offset();
        handle.set_offset({current.x + delta.x, current.y + delta.y});
        window.refresh();
      } else if (const auto* moved = event.get<dore::MouseMoveEvent>()) {
        XLOG_DEBUG(kElementTarget, "mouse_move_event");
        bool held = moved->pressed_button && moved->pressed_button->kind == dore::MouseButton::Kind::Left;
        app.update(renderer, [&](ScrollbarRenderer& r, dore::Context<ScrollbarRenderer>& cx) {
          r.show(moved->position, cx);
          XLOG_DEBUG(kElementTarget, "thumb_state={}", static_cast<int>(r.thumb.kind));
          // A drag follows the pointer only while the left button is down. Hover is updated only
          // with no button pressed, because set_hovered overwrites the thumb kind and would end a
          // drag in progress.
          if (r.thumb.kind == ThumbKind::Dragging && held) {
            move_to(along(moved->position, axis), r.thumb.grab_offset);
          } else if (!moved->pressed_button) {
            r.set_hovered(thumb_bounds.contains(moved->position));
          }
        });
        window.refresh();
      } else if (const auto* up = event.get<dore::MouseUpEvent>()) {
        app.update(renderer, [&](ScrollbarRenderer& r, dore::Context<ScrollbarRenderer>&) {
          // Has to be tested before set_hovered below, which replaces the Dragging kind. This is
          // the counterpart of the drag_started call made on the press.
          if (r.thumb.kind == ThumbKind::Dragging) {
            handle.drag_ended();
            window.refresh();
          }
          r.set_hovered(thumb_bounds.contains(up->position));
        });
      }
    });
  }

  dore::Entity<ScrollbarRenderer> renderer_;
};

}  // namespace

// Falls back to built-in defaults when the app has no global style. They are static, so the
// returned reference stays valid after the call.
const ScrollbarStyle& scrollbar_style(const dore::App& app) {
  static const ScrollbarStyle defaults;
  const ScrollbarStyle* style = app.try_global<ScrollbarStyle>();
  return style != nullptr ? *style : defaults;
}

// Computes the thumb in viewport units, then scales it to the track. With h = 100, max = 100,
// offset = -50 and a track from 0 to 80, the length is 50 and g is 25, which gives a start of 20
// and a length of 40 on the track. At offset -100 the start is 40, so the thumb ends exactly at
// the track's end.
std::optional<ThumbGeometry> thumb_geometry(float h, float max, float offset, float track_start, float track_end) {
  // Written as negated comparisons so that NaN is turned away along with zero and negative values.
  if (!(max > 0.0f) || !(h > 0.0f)) return std::nullopt;
  float length = std::max(h / (max + h) * h, kMinThumb);
  if (length > h) return std::nullopt;
  // An offset beyond the limits, as when content has just become shorter, still gives a thumb
  // inside the track.
  float o = std::clamp(offset, -max, 0.0f);
  float track = track_end - track_start;
  float g = std::fabs(o) / max * (h - length);
  float start = g / h * track;
  return ThumbGeometry{track_start, track, start, (length + g) / h * track - start};
}

// The inverse of thumb_geometry. For a track of 80 and a thumb of 40 the room is 40; a pointer at
// 30 with a grab of 10 lies 20 along it, and with max = 100 the result is -50. Positions past
// either end are clamped to 0 or -max.
float offset_for_pointer(const ThumbGeometry& thumb, float pointer, float grab_offset, float max) {
  float room = thumb.track_length - thumb.thumb_length;
  // A thumb that fills its track cannot move; returning here also avoids a division by zero.
  if (!(room > 0.0f)) return 0.0f;
  float along_track = std::clamp(pointer - thumb.track_start - grab_offset, 0.0f, room);
  // Adding positive zero turns the -0 that arises at the start of the track into a plain 0.
  return -max * along_track / room + 0.0f;
}

void ScrollbarRenderer::show(dore::Point<Pixels> position, dore::Context<ScrollbarRenderer>& cx) {
  if (!props) return;
  dore::Bounds<Pixels> viewport = props->handle.bounds();
  bool contains = viewport.contains(position);
  XLOG_DEBUG(kRendererTarget, "contains={}", contains);
  // The pointer has to be within the scrolled viewport, not just over the bar. Movement elsewhere
  // neither shows the bar nor extends its time.
  if (!contains) return;
  XLOG_DEBUG(kRendererTarget, "set_visible");
  visibility = ScrollbarVisibility::Visible;
  // Replacing the task cancels the one before: the second counts from the latest movement.
  hide_task = cx.app().spawn(
      [renderer = cx.weak_entity()](dore::AsyncApp async) { return hide_after_a_second(std::move(async), renderer); });
}

void ScrollbarRenderer::set_hovered(bool hovered) {
  XLOG_DEBUG(kRendererTarget, "is_hovered={}", hovered);
  thumb.kind = hovered ? ThumbKind::Hover : ThumbKind::Ready;
}

dore::AnyElement Scrollbar::render(dore::Window& window, dore::App& app) {
  // The renderer is looked up by id and created only when there is none yet, so visibility, hover
  // and a running drag carry over from one frame to the next.
  dore::Entity<ScrollbarRenderer> renderer = keyed_renderer<ScrollbarRenderer>(
      id_, window,
      [&](const dore::UniqueElementId&) { return app.new_entity<ScrollbarRenderer>(ScrollbarRenderer{}); });
  // Props are replaced on each render, before the element reads them, while the renderer's other
  // fields stay untouched.
  app.update(renderer, [&](ScrollbarRenderer& r, dore::Context<ScrollbarRenderer>&) { r.props = props_; });
  return dore::into_any_element(ScrollbarElement(std::move(renderer)));
}

}  // namespace headless::scrollbar
