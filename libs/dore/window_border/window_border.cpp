/*
 * Builds the wrapper around a window's content and, when the application draws the decorations,
 * makes the area beyond the window's edges usable for resizing. The frame element registers a
 * hitbox in prepaint and uses it in paint to request a cursor, while mouse listeners on the
 * surrounding Div handle moves and presses. Cursor and press both go through resize_edge with the
 * same position and size, so the cursor shown matches the resize that starts.
 */
#include "dore/window_border/window_border.h"

#include "dore/div/div.h"
#include "dore/stateful/stateful_element.h"
#include "dore/window/window.h"
#include "dore/window_border/resize_edge.h"

namespace dore {

std::pair<LayoutNodeId, BorderFrameElement::RequestLayoutState> BorderFrameElement::request_layout(
    const std::optional<UniqueElementId>&, Window& window, App&) {
  Style computed;
  computed.refine(style);
  // The computed style is also returned as the layout state, so paint gets the very style the
  // layout was requested with.
  return {window.request_leaf_layout(computed), computed};
}

BorderFrameElement::PrepaintState BorderFrameElement::prepaint(const std::optional<UniqueElementId>&,
                                                               Bounds<Pixels> bounds, RequestLayoutState&,
                                                               Window& window, App& app) {
  PrepaintState state;
  // Without a callback the hitbox stays empty, and paint then draws nothing.
  if (PrepaintCallback callback = std::move(on_prepaint)) state.hitbox = callback(bounds, window, app);
  return state;
}

void BorderFrameElement::paint(const std::optional<UniqueElementId>&, Bounds<Pixels> bounds,
                               RequestLayoutState& computed, PrepaintState& prepaint, Window& window, App& app) {
  PaintCallback callback = std::move(on_paint);
  if (!callback || !prepaint.hitbox) return;
  window.paint_style(computed, bounds, std::nullopt, [&] { callback(bounds, *prepaint.hitbox, window, app); });
}

namespace {

// Absolute position and full width and height make the frame fill its container without taking
// space from the content.
BorderFrameElement resize_frame() {
  BorderFrameElement frame;
  frame.style.position = Position::Absolute;
  frame.style.size.width = Length::fraction_of(1.0f);
  frame.style.size.height = Length::fraction_of(1.0f);
  // The hitbox covers the whole frame, resize border included: the edges lie beyond the
  // window's bounds, and a cursor request counts only where its hitbox is hovered.
  frame.on_prepaint = [](Bounds<Pixels> bounds, Window& window, App&) {
    return window.insert_hitbox(bounds, HitboxBlocking::PassThrough);
  };
  frame.on_paint = [](Bounds<Pixels>, const Hitbox& hitbox, Window& window, App&) {
    // Looked up at paint time. Inside the window there is no edge, so no cursor is requested and
    // the content's own choice is left alone.
    std::optional<WindowEdge> edge =
        resize_edge(window.mouse_position(), window.platform_window().window_bounds_size());
    if (edge) window.set_cursor_style(resize_cursor(*edge), hitbox.id);
  };
  return frame;
}

}  // namespace

AnyElement window_border(AnyElement content, Window& window) {
  StatefulElement<Div> border =
      stateful(div(), "WindowBorder").stateful_style_preset().stateful_background_preset(Hsla::transparent_black());
  if (window.platform_window().decorations_kind() == WindowDecorationsKind::Client) {
    // Pushed ahead of the content, which is added at the end for both kinds of decorations.
    border.push_child(into_any_element(resize_frame()));
    Div& inner = border.default_state();
    // The builder calls consume the Div and hand back a new value, so it is moved out and assigned
    // back in place.
    inner = std::move(inner)
                .on_mouse<MouseMoveEvent>(
                    [](const MouseMoveEvent&, ListenerPhase phase, const Hitbox& hitbox, Window& window, App&) {
                      if (phase == ListenerPhase::Bubble && hitbox.is_hovered(window))
                        window.input_state().propagate_event = 0;
                    })
                .on_mouse<MouseDownEvent>(
                    [](const MouseDownEvent& event, ListenerPhase phase, const Hitbox& hitbox, Window& window, App&) {
                      if (phase != ListenerPhase::Bubble || !hitbox.is_hovered(window)) return;
                      if (event.button.kind != MouseButton::Kind::Left) return;
                      std::optional<WindowEdge> edge =
                          resize_edge(window.mouse_position(), window.platform_window().window_bounds_size());
                      // In an 800 by 600 window, a press at (801, -1) starts a resize from
                      // TopRight; a press at (400, 300) has no edge and starts nothing.
                      if (edge) window.platform_window().begin_edge_resize(*edge);
                    });
  }
  border.push_child(std::move(content));
  return into_any_element(std::move(border));
}

}  // namespace dore
