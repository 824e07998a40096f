// Button: the unstyled button that the styled sets and the UI kit wrap. It is a stateful Div
// (the inner element, which carries the id, the listeners the builders set, the base style and
// the children), style lists for its states, the `disabled` and `selected` flags, and an
// optional press-and-hold action.
//
// A disabled button keeps its base style and answers nothing. A selected button shows its
// selected style at all times (on top of the hover style while hovered) and no active style.
// Every enabled button shows the pointing hand while hovered.
//
// Press and hold: a left press on the button runs `on_hold` after `hold_delay`, then again every
// `hold_interval` (once when there is none). The repetition stops when the left button is
// released anywhere (over the window or outside it), when the pointer leaves the button or the
// window, and when the window is deactivated; a new press starts the delay again.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "dore/div/div.h"
#include "headless/components/xhelper/component.h"
#include "headless/components/xhelper/style_list.h"
#include "scheduler/task/task.h"

namespace headless::button {

// The running hold, kept as element state of the button under its id plus "hold_task".
struct HoldState {
  std::optional<scheduler::Task<void>> task;
  dore::Subscription deactivation;

  bool running() const { return task.has_value(); }
  // Drops (and so cancels) the task.
  void stop() {
    task.reset();
    deactivation = dore::Subscription();
  }
};
using HoldTaskCell = std::shared_ptr<HoldState>;

class Button : public Component<Button> {
 public:
  static constexpr std::string_view kTypeName = "headless::components::button::button::Button";
  using HoldAction = std::function<void(dore::Window&, dore::App&)>;

  explicit Button(dore::ElementId id);

  // The inner element; "default option value must be present" once it was taken.
  dore::Div& inner();

  template <typename E>
  Button child(E element) && {
    children.push_back(dore::into_any_element(std::move(element)));
    return std::move(*this);
  }

  std::optional<dore::Div> inner_element;
  std::vector<dore::AnyElement> children;
  StyleList style;
  StyleList active_style;
  StyleList focus_style;
  StyleList selected_style;
  StyleList hover_style;
  bool disabled = false;
  bool selected = false;
  std::optional<std::chrono::milliseconds> hold_delay;
  std::optional<std::chrono::milliseconds> hold_interval;
  std::shared_ptr<const HoldAction> on_hold;
  // Read only by the styled sets.
  std::array<std::uint8_t, 5> display{2, 2, 2, 4, 26};

  dore::AnyElement render(dore::Window& window, dore::App& app);
};

}  // namespace headless::button
