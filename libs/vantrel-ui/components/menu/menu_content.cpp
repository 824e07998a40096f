/*
 * Binds the generic menu popup to rows of MenuItem and leaves the choice of drawing set to each
 * render. A caller fills a shared state through push_item, wraps it with create_menu_content and
 * gives menu_view to the popover root, whose view then calls menu_content.
 */
#include "vantrel-ui/components/menu/menu_content.h"

#include <utility>

#include "brennet/components/menu/menu_content.h"
#include "vantrel-ui/components/button/button.h"
#include "velmor-ui/components/menu/menu_content.h"

namespace vantrel_ui::menu {

std::shared_ptr<MenuContentState> menu_content_state() { return std::make_shared<MenuContentState>(); }

void push_item(MenuContentState& state, MenuItem item) {
  // Read before the append, so the index equals the slot the row lands in: the third row gets 2.
  item.item.ix = state.items.size();
  state.items.emplace_back(std::move(item));
}

dore::Entity<MenuContent> create_menu_content(std::shared_ptr<MenuContentState> state, dore::App& app) {
  return MenuContent::create(std::move(state), headless::popover::PopoverContentState::create(app), app);
}

dore::AnyElement menu_content(const dore::AnyEntity& entity, dore::Window& window, dore::App& app) {
  if (button::draws_velmor_ui(theme::Theme::global(app))) {
    return velmor_ui::menu::menu_content<MenuItem>(entity, window, app);
  }
  return brennet::menu::menu_content<MenuItem>(entity, window, app);
}

dore::AnyView menu_view(const dore::Entity<MenuContent>& entity) {
  // The inner view serves only to yield the type-erased entity, which is then paired with
  // menu_content.
  return dore::AnyView(dore::AnyView::from(entity).entity(), &menu_content);
}

MenuPopoverRoot menu_popover_root(vara::SourceLocation at) {
  return MenuPopoverRoot::new_component(at).corner(headless::popover::Corner::BottomLeft);
}

}  // namespace vantrel_ui::menu
