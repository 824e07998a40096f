// The application's select popup: the unstyled select content over rows of SelectItem, drawn at
// every frame by the styled set the Theme names (Velmor UI for its variant, Brennet for any
// other). Both sets draw the one shared state, so a switch with the popup open keeps its rows,
// its highlighted and selected rows and its scroll position.
//
//   auto state = select_content_state();
//   soft_primary(*state);
//   push_item(*state, SelectItem::labelled("Dark", on_dark));
//   select_popover_root()
//       .trigger(SelectTrigger::create().child(current))
//       .content([=](Window&, App& app) { return std::optional(create_select_content(state, app)); },
//                &select_view);
#pragma once

#include <memory>

#include "dore/element/any_view.h"
#include "headless/components/popover/popover_root.h"
#include "headless/components/select/select_content.h"
#include "vantrel-ui/components/select/select_item.h"
#include "vara/source_location/source_location.h"

namespace vantrel_ui::select {

using SelectContent = headless::select::SelectContent<SelectItem>;
using SelectContentState = headless::select::SelectContentState<SelectItem>;
using SelectPopoverRoot = headless::popover::PopoverRoot<SelectContent>;

// No rows, nothing selected or highlighted, size 1, the solid highlight, the Muted role.
std::shared_ptr<SelectContentState> select_content_state();
// The soft highlight and the Primary role, as the application's simple selects use.
void soft_primary(SelectContentState& state);
// Appends the row, which learns its position in the list (counting every kind of entry).
void push_item(SelectContentState& state, SelectItem item);

// The content over `state` with a new popover state.
dore::Entity<SelectContent> create_select_content(std::shared_ptr<SelectContentState> state, dore::App& app);

// The render function of a content's view: the styled set of the frame draws it.
dore::AnyElement select_content(const dore::AnyEntity& entity, dore::Window& window, dore::App& app);
dore::AnyView select_view(const dore::Entity<SelectContent>& entity);

// The popover root of a select, its panel below the trigger; its id is the caller's location.
SelectPopoverRoot select_popover_root(vara::SourceLocation at = vara::SourceLocation::current());

}  // namespace vantrel_ui::select
