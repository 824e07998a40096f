// Checkbox: the unstyled three-state checkbox. The value a styled set builds at every render is
// only its configuration; the state lives in a CheckboxRenderer that the window keeps for the
// checkbox's element id, so a state a click has set survives every later build (the builder's
// `initial_state` matters only until the first click).
//
// A click (or "enter" or "space" on the focused checkbox) moves Checked to Unchecked and the
// other two to Checked, unless `on_toggle` decides; the checkbox redraws at once. A disabled
// checkbox ignores clicks. The check mark fades in over 150 ms when the checkbox turns checked.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "dore/app/context.h"
#include "dore/div/div.h"
#include "headless/components/xhelper/component.h"
#include "headless/components/xhelper/style_list.h"

namespace headless::checkbox {

enum class CheckboxState : std::uint8_t { Unchecked = 0, Intermediate = 1, Checked = 2 };
std::string_view name_of(CheckboxState state);
// The default rule of a click.
CheckboxState toggled(CheckboxState state);

struct CheckboxRenderer;

struct Checkbox : Component<Checkbox> {
  static constexpr std::string_view kTypeName = "headless::components::checkbox::checkbox::Checkbox";
  // An indicator is made anew at every render, so a mark never goes missing from a frame.
  using Indicator = std::function<dore::AnyElement()>;
  using OnToggle = std::function<CheckboxState(CheckboxState, dore::Window&, dore::App&)>;

  explicit Checkbox(dore::ElementId id) : inner_element(dore::div().element_id(std::move(id))) {}

  // The inner element; "default option value must be present" once it was taken.
  dore::Div& inner();

  std::optional<dore::Div> inner_element;
  StyleList style;
  StyleList checked_style;
  StyleList unchecked_style;
  StyleList intermediate_style;
  // Given in advance by styled sets that read the state while they build; found otherwise.
  std::optional<dore::Entity<CheckboxRenderer>> renderer;
  std::shared_ptr<const Indicator> checked_indicator;
  std::shared_ptr<const Indicator> unchecked_indicator;
  std::shared_ptr<const Indicator> intermediate_indicator;
  std::shared_ptr<const OnToggle> on_toggle;
  bool disabled = false;
  std::optional<CheckboxState> initial_state;
  // Read only by the styled sets.
  std::array<std::uint8_t, 5> display{0, 1, 1, 2, 26};

  dore::AnyElement render(dore::Window& window, dore::App& app);
};

struct CheckboxRenderer {
  // The latest configuration; replaced at every render of the checkbox.
  Checkbox config{dore::ElementId::integer(0)};
  // Set by the first click.
  std::optional<CheckboxState> state;

  // `state`, else the configuration's initial state, else Unchecked.
  CheckboxState shown() const { return state.value_or(config.initial_state.value_or(CheckboxState::Unchecked)); }

  dore::AnyElement render(dore::Window& window, dore::Context<CheckboxRenderer>& cx);
};

}  // namespace headless::checkbox
