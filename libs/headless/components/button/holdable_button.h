// The press-and-hold machinery of a Button: the listeners installed on an enabled button that
// has a hold action, and the element around it that ends the hold when the pointer leaves the
// window.
#pragma once

#include <chrono>
#include <memory>
#include <optional>

#include "dore/div/div.h"
#include "headless/components/button/button.h"

namespace headless::button {

struct HoldSettings {
  std::shared_ptr<const Button::HoldAction> on_hold;
  std::chrono::milliseconds delay;
  std::optional<std::chrono::milliseconds> interval;
};

// The cell of the button whose inner element has `id`, made on first use.
HoldTaskCell hold_task_cell(const dore::ElementId& id, dore::Window& window);

// Adds the press, release and leave listeners to the inner element.
dore::Div install_hold_listeners(dore::Div inner, const HoldTaskCell& cell, HoldSettings settings);

// The inner element as the button's element: it also ends the hold when the pointer leaves the
// window (or a grab takes it away) while the hold runs.
dore::AnyElement hold_area(dore::Div inner, HoldTaskCell cell);

}  // namespace headless::button
