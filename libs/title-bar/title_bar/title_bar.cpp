/*
 * Draws a window's title bar and makes it behave like one: dragging it moves the window and a
 * double click triggers the title bar action. render combines the caller's element, the bar's
 * fixed style, a drag region holding the children and, unless the system decorates the window, the
 * window controls. Whether the mouse is pressed on the bar lives in a TitleBarRenderer entity kept
 * as element state, because the listeners are made anew with each render and must share it between
 * frames.
 */
#include "title-bar/title_bar/title_bar.h"

#include "dore/app/app.h"
#include "dore/window/window.h"
#include "title-bar/title_bar/flex_row.h"
#include "title-bar/title_bar/xrenderer.h"
#include "title-bar/window_controls/window_controls.h"
#include "xlog/log/log.h"

namespace title_bar {
namespace {

constexpr const char* kLogTarget = "title_bar::title_bar::title_bar";

using dore::ListenerPhase;

// The renderer under the bar's id and "renderer_entity", made on the bar's first frame.
dore::Entity<TitleBarRenderer> renderer_of(const dore::ElementId& bar_id, dore::Window& window, dore::App& app) {
  // Derived from the bar's id, so bars with different ids keep separate press states.
  dore::ElementId key = dore::ElementId::named_child(bar_id, dore::SharedString::from_static("renderer_entity"));
  return window.with_element_id(key, [&](std::optional<dore::UniqueElementId> unique) {
    return window.with_element_state<dore::Entity<TitleBarRenderer>>(
        *unique, [&](std::optional<dore::Entity<TitleBarRenderer>> state, dore::Window&) {
          XLOG_DEBUG("dore::window::window::element_state", "element_state.is_some={}", state.has_value());
          // Later frames reuse the stored entity, so a press noted in one frame is still known in
          // the next.
          dore::Entity<TitleBarRenderer> entity =
              state ? std::move(*state) : app.new_entity<TitleBarRenderer>(TitleBarRenderer{});
          // One handle goes to the caller and the other is kept as the element state for the next
          // frame; both refer to the same entity.
          return std::pair{entity, entity};
        });
  });
}

void set_mouse_down(const dore::Entity<TitleBarRenderer>& renderer, dore::App& app, bool down) {
  renderer.update(app,
                  [down](TitleBarRenderer& state, dore::Context<TitleBarRenderer>&) { state.is_mouse_down = down; });
}

bool is_left(const dore::MouseButton& button) { return button == dore::MouseButton::left(); }

// What the bar always sets, over whatever the caller set.
dore::StyleRefinement bar_style(dore::Window& window) {
  dore::StyleRefinement style = flex_row(dore::AlignContent::SpaceBetween);
  style.size.height = dore::Length::pixels(kTitleBarHeight);
  // Keeps the bar at its full size when the window is too small for everything in it.
  style.flex_shrink = 0.0f;
  style.text.white_space = dore::WhiteSpace::Nowrap;
  // The wide left padding leaves room for buttons drawn by the system. In full screen, or with any
  // other or no reported decorations, half a rem is enough.
  const bool beside_system_buttons =
      window.window_decorations() == dore::WindowDecorations::Server && !window.platform_window().is_fullscreen();
  style.padding.left =
      beside_system_buttons ? dore::RelativeLength::pixels(kSystemButtonsPadding) : dore::RelativeLength::rems(0.5f);
  return style;
}

// Growing from a basis of zero, the region takes the width that the window controls leave over,
// and it fills the bar's height so that the whole strip can be dragged.
dore::StyleRefinement drag_region_style() {
  dore::StyleRefinement style = flex_row(dore::AlignContent::SpaceBetween);
  style.size.height = dore::Length::fraction_of(1.0f);
  style.flex_grow = 1.0f;
  style.flex_shrink = 1.0f;
  style.flex_basis = dore::Length::fraction_of(0.0f);
  return style;
}

}  // namespace

// Moves the element and the children out of the bar, so one TitleBar value can be rendered once.
dore::AnyElement TitleBar::render(dore::Window& window, dore::App& app) {
  dore::Div outer = std::move(element_);
  // Click handling needs an id; a bar without one of its caller's takes its own.
  if (!outer.interactivity.element_id) {
    outer.interactivity.element_id = dore::ElementId::name(dore::SharedString::from_static("title_bar"));
  }
  // Must follow the default id above, since the id is dereferenced here to find the stored state.
  dore::Entity<TitleBarRenderer> renderer = renderer_of(*outer.interactivity.element_id, window, app);
  // Applied after the caller's style, so the bar's own height, padding and layout win where both
  // set a value.
  outer.style().refine(bar_style(window));

  outer =
      std::move(outer)
          .on_mouse<dore::MouseDownEvent>([renderer](const dore::MouseDownEvent& event, ListenerPhase phase,
                                                     const dore::Hitbox& hitbox, dore::Window&, dore::App& app) {
            // Clears the flag on a press of any button outside the bar's bounds. The capture phase
            // lets the bar see that press before the elements in front can stop it.
            if (phase != ListenerPhase::Capture || hitbox.bounds.contains(event.position)) return;
            XLOG_DEBUG(kLogTarget, "on_mouse_down_out");
            set_mouse_down(renderer, app, false);
          })
          // Any release ends the press, wherever it is and whether or not a control on the bar
          // (a button whose click stops the event) takes it: hence the capture phase.
          .on_mouse<dore::MouseUpEvent>([renderer](const dore::MouseUpEvent&, ListenerPhase phase,
                                                   const dore::Hitbox&, dore::Window&, dore::App& app) {
            // Without a press on record there is nothing to end, so releases elsewhere in the
            // window cause no update.
            if (phase != ListenerPhase::Capture || !renderer.read(app).is_mouse_down) return;
            XLOG_DEBUG(kLogTarget, "on_mouse_up");
            set_mouse_down(renderer, app, false);
          })
          .on_mouse<dore::MouseDownEvent>([renderer](const dore::MouseDownEvent& event, ListenerPhase phase,
                                                     const dore::Hitbox& hitbox, dore::Window& window, dore::App& app) {
            // Only a left press over the bar starts a drag. Listening in the bubble phase gives a
            // control on the bar the chance to stop the event first, so pressing it does not drag
            // the window.
            if (phase != ListenerPhase::Bubble || !is_left(event.button) || !hitbox.is_hovered(window)) return;
            XLOG_DEBUG(kLogTarget, "on_mouse_down");
            set_mouse_down(renderer, app, true);
          })
          .on_mouse<dore::MouseMoveEvent>([renderer](const dore::MouseMoveEvent&, ListenerPhase phase,
                                                     const dore::Hitbox& hitbox, dore::Window& window, dore::App& app) {
            if (phase != ListenerPhase::Bubble || !hitbox.is_hovered(window)) return;
            // Moving over the bar is not enough: the press must have begun on it. The flag stays
            // set after the move begins and is cleared by the listeners above.
            if (!renderer.read(app).is_mouse_down) return;
            XLOG_DEBUG(kLogTarget, "on_mouse_move");
            window.platform_window().begin_window_move();
          });

  // May be empty, which matches neither branch below: such a window gets no double click action
  // but does get the window controls.
  const std::optional<dore::WindowDecorations> decorations = window.window_decorations();
  if (decorations == dore::WindowDecorations::Server) {
    outer = std::move(outer).on_click([](const dore::ClickEvent& event, dore::Window& window, dore::App&) {
      // The keyboard check must come first, because std::get throws when the click holds no mouse
      // data. The count must be exactly 2, so a third quick click does not trigger the action
      // again.
      if (event.is_keyboard() || std::get<dore::ClickEvent::Mouse>(event.kind).up.click_count != 2) return;
      window.platform_window().perform_title_bar_double_click();
    });
  } else if (decorations == dore::WindowDecorations::Client) {
    outer = std::move(outer).on_click([](const dore::ClickEvent& event, dore::Window& window, dore::App&) {
      if (event.is_keyboard() || std::get<dore::ClickEvent::Mouse>(event.kind).up.click_count != 2) return;
      // Over the caption the platform has maximized or restored the window on the press already.
      if (window.window_control_hit_test() == dore::TitleBarArea::Drag) return;
      // Reached for a double click outside the Drag area, where the platform has not acted on the
      // press itself.
      window.platform_window().zoom();
    });
  }

  dore::Div drag_region(drag_region_style());
  // Marks the region as the window's caption for the platform, which is what the hit test in the
  // click handler above finds.
  drag_region.interactivity.window_control = dore::TitleBarArea::Drag;
  // The caller's children go inside the drag region and not beside it, so the space around them
  // still drags the window.
  drag_region = std::move(drag_region).extend_children(std::move(children_));
  outer = std::move(outer).child(std::move(drag_region));
  // Added after the drag region, which places the controls at the right end of the row. An empty
  // `decorations` also differs from Server and so gets them.
  if (decorations != dore::WindowDecorations::Server) outer = std::move(outer).child(WindowControls());
  return dore::into_any_element(std::move(outer));
}

}  // namespace title_bar
