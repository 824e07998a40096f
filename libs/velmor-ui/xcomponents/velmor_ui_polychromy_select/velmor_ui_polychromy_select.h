// The select of the Velmor UI colour theme of one mode: its trigger shows the name of the
// Theme's colour theme of that mode; its list offers the built-in colour themes made for that
// mode, in the Theme's list order, with a check mark on the one in use. Choosing one puts a copy
// into the Theme's slot of that mode at once, hands its name to the caller (who saves it under
// `velmor_ui_light_polychromy_name` or `velmor_ui_dark_polychromy_name`) and redraws every
// window. The select keeps nothing between frames: it is built from the Theme each time.
//
//   velmor_ui_polychromy_select(ThemeMode::Dark, on_change)   // a child element
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "dore/app/context.h"
#include "dore/element/any_element.h"
#include "theme/theme/theme.h"

namespace velmor_ui::xcomponents {

inline constexpr std::string_view kPolychromySelectTarget =
    "velmor_ui::xcomponents::velmor_ui_polychromy_select::velmor_ui_polychromy_select";

// Runs after the Theme took the chosen colour theme, with its name.
using PolychromyChanged = std::function<void(const dore::SharedString& name, dore::App& app)>;

// The colour themes of the Theme's list made for `mode`, in list order.
std::vector<const theme::VelmorUIPolychromy*> polychromies_of(const theme::Theme& theme, theme::ThemeMode mode);

// What the select shows: the name of the slot's colour theme and its position among
// polychromies_of (none when no colour theme of the mode has that name).
struct PolychromyChoice {
  dore::SharedString name;
  std::optional<std::size_t> position;
};
PolychromyChoice current_polychromy(const theme::Theme& theme, theme::ThemeMode mode);

// The choice of the entry at `position`: when it is among the mode's colour themes, the Theme's
// slot of the mode takes a copy of it and `on_change` its name. Every window is redrawn after
// the current update in any case.
void choose_polychromy(theme::ThemeMode mode, std::size_t position, const PolychromyChanged& on_change, dore::App& app);

// The select: a popover root around a full-width Soft Primary Velmor UI trigger, whose list is
// built anew at each opening.
dore::AnyElement velmor_ui_polychromy_select(theme::ThemeMode mode, std::shared_ptr<const PolychromyChanged> on_change,
                                             dore::App& app);

}  // namespace velmor_ui::xcomponents
