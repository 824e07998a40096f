/*
 * Builds the element tree at the root of a window and moves the focus within it. render puts the
 * content into an inner container, then adds the layers and the frame counter to the outer one as
 * later children, which places them above. The tab actions handled on the outer Div go to
 * move_focus. window_root_builder creates the entities, and window_root gets the typed root back
 * from the window.
 */
#include "dore/window_root/window_root.h"

#include "dore/element/view.h"
#include "dore/focus/focus_tab.h"
#include "dore/window/focus_reveal.h"
#include "dore/window/window.h"
#include "vara/panic/panic.h"

namespace dore {

namespace {

void full_size(StyleRefinement& style) {
  style.size.width = Length::fraction_of(1.0f);
  style.size.height = Length::fraction_of(1.0f);
}

// Chooses from the tab stops of the last rendered frame, so an element not drawn yet cannot be a
// target. Without a target the focus stays where it is.
template <typename A>
void move_focus(const A& action, Window& window) {
  std::optional<FocusId> target = focus_tab::focus_target(action, window.rendered_frame().tab_stops,
                                                          window.input_state().focus_enabled, window.focused());
  if (!target) return;
  window.focus(*target);
  reveal_focus(window, *target);
}

}  // namespace

AnyElement WindowRoot::render(Window&, Context<WindowRoot>& cx) {
  Div outer;
  if (style_) outer.style() = style_(std::move(outer.style()), cx.app());
  // Runs after the style callback, so a size set there is overwritten and the root keeps filling
  // the window.
  full_size(outer.style());
  outer = std::move(outer)
              .track_focus(focus_handle_)
              .on_action<focus_tab::Tab>(
                  [](const focus_tab::Tab& action, Window& window, App&) { move_focus(action, window); })
              .on_action<focus_tab::ShiftTab>(
                  [](const focus_tab::ShiftTab& action, Window& window, App&) { move_focus(action, window); });

  Div inner;
  full_size(inner.style());
  // Here the order is the reverse: the wrapper comes after full_size and may change the size.
  if (wrapper_) inner = wrapper_(std::move(inner));
  outer = std::move(outer).child(std::move(inner).child(content_));
  for (const Layer& layer : layers_) outer = std::move(outer).child(layer.view);
  return into_any_element(std::move(outer).child(AnyView::from(fps_counter_)));
}

std::size_t WindowRoot::remove_layers(const UniqueElementId& id) {
  std::size_t before = layers_.size();
  std::erase_if(layers_, [&](const Layer& layer) { return layer.id == id; });
  return before - layers_.size();
}

RootViewBuilder window_root_builder(RootViewBuilder content, WindowRoot::Wrapper wrapper, FpsSwitches switches) {
  // mutable because the call moves the wrapper into the root, so one builder serves one window.
  return [content = std::move(content), wrapper = std::move(wrapper), switches](Window& window, App& app) mutable {
    AnyView view = content(window, app);
    Entity<FpsCounter> counter = app.new_entity<FpsCounter>(FpsCounter(switches));
    Entity<WindowRoot> root = app.new_entity<WindowRoot>(
        WindowRoot(std::move(view), app.focus_handle(), std::move(counter), std::move(wrapper)));
    return AnyView::from(root);
  };
}

Entity<WindowRoot> window_root(const Window& window) {
  const std::optional<AnyView>& root = window.root();
  std::optional<Entity<WindowRoot>> typed = root ? root->downcast<WindowRoot>() : std::nullopt;
  if (!typed) vara::panic("root should be window root");
  return std::move(*typed);
}

}  // namespace dore
