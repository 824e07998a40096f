// The TextInput render: the input's container with its style, focus, key context and listeners,
// the bounds-reporting element, the scroll container of a multi-line input, and the text element.
#include "dore/stateful/bounded.h"
#include "dore/window/window.h"
#include "headless/text_input/xaction/action_listener.h"
#include "headless/text_input/xaction/text_input_mouse_actions.h"
#include "headless/text_input/xelement/text_element.h"
#include "headless/text_input/xrenderer/text_input_renderer.h"
#include "xlog/log/log.h"

namespace headless::text_input {
namespace {

// An empty block as large as the laid-out text, in a container as large as the input that
// scrolls it vertically: the wheel moves the shared scroll handle within the text's range.
dore::Div scroll_container(const dore::ScrollHandle& handle, dore::Size<dore::Pixels> content) {
  dore::Div container;
  container.style().position = dore::Position::Absolute;
  container.style().inset = {dore::Length::pixels(0), dore::Length::pixels(0), dore::Length::pixels(0),
                             dore::Length::pixels(0)};
  container.style().overflow.y = dore::Overflow::Scroll;
  return std::move(container).id("scroll").track_scroll(handle).child(
      dore::div().size(content.width.value, content.height.value));
}

template <typename T>
void append(std::vector<T>& to, const std::vector<T>& listeners) {
  to.insert(to.end(), listeners.begin(), listeners.end());
}

}  // namespace

dore::AnyElement TextInputRenderer::render(dore::Window&, dore::Context<TextInputRenderer>& cx) {
  TextInput& s = settings_mut();
  if (!focus_handle_) vara::panic("Defaultable option value must be present");
  dore::Div container = s.div ? std::move(*s.div) : dore::Div();
  s.div.reset();
  dore::StyleRefinement composed = composed_style();
  XLOG_DEBUG("headless::components::text_input::xrenderer::text", "style={}", composed);
  container = std::move(container).track_focus(*focus_handle_);
  container.style().refine(composed);
  if (auto focus = dore::compose_style_refinements(s.focus_styles)) container.interactivity.styles.focus_style = focus;
  if (s.div_styles) {
    for (auto it = s.div_styles->rbegin(); it != s.div_styles->rend(); ++it)
      container.style() = (*it)(container.style());
  }

  dore::WeakEntity<TextInputRenderer> self = cx.weak_entity();
  // Only the size is kept: a field that scrolls or moves with its parent is not rendered again.
  container = std::move(container).child(dore::Bounded::create().size_only().on_prepaint(
      [self](dore::Bounds<dore::Pixels> bounds, dore::Window&, dore::App& app) {
        auto entity = self.upgrade();
        if (!entity) return;
        app.update(*entity, [&](TextInputRenderer& r, dore::Context<TextInputRenderer>&) {
          r.frame.reported_size = bounds.size;
        });
      }));
  if (s.is_multiline) container = std::move(container).child(scroll_container(scroll_handle, frame.scroll_size));
  if (!s.is_disabled) {
    container = std::move(container).key_context("TextInput");
    if (!own_listeners_) {
      dore::Div made = install_mouse_actions(install_text_input_actions(dore::Div(), self), self);
      own_listeners_ = OwnListeners{std::move(made.interactivity.action_listeners),
                                    std::move(made.interactivity.mouse_down_listeners),
                                    std::move(made.interactivity.mouse_up_listeners)};
    }
    append(container.interactivity.action_listeners, own_listeners_->actions);
    append(container.interactivity.mouse_down_listeners, own_listeners_->mouse_down);
    append(container.interactivity.mouse_up_listeners, own_listeners_->mouse_up);
  }
  if (div_refiner) container = div_refiner(std::move(container));
  std::optional<dore::Entity<TextInputRenderer>> entity = cx.entity();
  if (!entity) vara::panic("text input renderer should be alive while it renders");
  return dore::into_any_element(std::move(container).child(
      TextElement(*entity, dore::into_any_element(selection_), dore::into_any_element(cursor_))));
}

}  // namespace headless::text_input
