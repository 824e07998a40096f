// The application's menu popup: the unstyled menu content over rows of MenuItem, drawn at every
// frame by the styled set the Theme names (Velmor UI for its variant, Brennet for any other).
// Both sets draw the one shared state, so a switch with the menu open keeps its rows and its
// highlighted row.
//
//   auto state = menu_content_state();
//   push_item(*state, MenuItem::labelled(SharedString("Delete"), on_delete));
//   menu_popover_root()
//       .trigger(button)
//       .content([=](Window&, App& app) { return std::optional(create_menu_content(state, app)); },
//                &menu_view);
#pragma once

#include <memory>

#include "dore/element/any_view.h"
#include "headless/components/menu/menu_content.h"
#include "headless/components/popover/popover_root.h"
#include "vantrel-ui/components/menu/menu_item.h"
#include "vara/source_location/source_location.h"

namespace vantrel_ui::menu {

using MenuContent = headless::menu::MenuContent<MenuItem>;
using MenuContentState = headless::menu::MenuContentState<MenuItem>;
using MenuPopoverRoot = headless::popover::PopoverRoot<MenuContent>;

// No rows, nothing highlighted, size 1, the Muted role.
std::shared_ptr<MenuContentState> menu_content_state();
// Appends the row, which learns its position in the list (counting every kind of entry).
void push_item(MenuContentState& state, MenuItem item);

// The content over `state` with a new popover state.
dore::Entity<MenuContent> create_menu_content(std::shared_ptr<MenuContentState> state, dore::App& app);

// The render function of a content's view: the styled set of the frame draws it.
dore::AnyElement menu_content(const dore::AnyEntity& entity, dore::Window& window, dore::App& app);
dore::AnyView menu_view(const dore::Entity<MenuContent>& entity);

// The popover root of a menu, its panel below the trigger (or at a right-click); its id is the
// caller's location.
MenuPopoverRoot menu_popover_root(vara::SourceLocation at = vara::SourceLocation::current());

}  // namespace vantrel_ui::menu
