/*
 * Prepares the shared select state and picks the styled set that draws it. The choice is made
 * inside the view's render function, from the Theme at that moment, so the state and its rows
 * never depend on which set is active.
 */
#include "vantrel-ui/components/select/select_content.h"

#include <utility>

#include "brennet/components/select/select_content.h"
#include "vantrel-ui/components/button/button.h"
#include "velmor-ui/components/select/select_content.h"

namespace vantrel_ui::select {

std::shared_ptr<SelectContentState> select_content_state() {
  return headless::select::select_content_state<SelectItem>();
}

void soft_primary(SelectContentState& state) {
  state.presentation.second_flag = false;
  state.presentation.color_variant = theme::ColorVariant::Primary;
}

void push_item(SelectContentState& state, SelectItem item) {
  // The size is read before the append, so it is the new row's own index: with two entries present
  // the row gets 2.
  item.item.ix = state.items.size();
  state.items.emplace_back(std::move(item));
}

dore::Entity<SelectContent> create_select_content(std::shared_ptr<SelectContentState> state, dore::App& app) {
  return SelectContent::create(std::move(state), headless::popover::PopoverContentState::create(app), app);
}

dore::AnyElement select_content(const dore::AnyEntity& entity, dore::Window& window, dore::App& app) {
  if (button::draws_velmor_ui(theme::Theme::global(app))) {
    return velmor_ui::select::select_content<SelectItem>(entity, window, app);
  }
  return brennet::select::select_content<SelectItem>(entity, window, app);
}

dore::AnyView select_view(const dore::Entity<SelectContent>& entity) {
  // Keeps only the entity from the plain view and pairs it with `select_content`, so drawing goes
  // through the set choice above.
  return dore::AnyView(dore::AnyView::from(entity).entity(), &select_content);
}

SelectPopoverRoot select_popover_root(vara::SourceLocation at) {
  return SelectPopoverRoot::new_component(at).corner(headless::popover::Corner::BottomLeft);
}

}  // namespace vantrel_ui::select
