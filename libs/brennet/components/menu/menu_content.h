// The Brennet menu panel: the render function of a menu content's view. Each time the view
// renders it puts the panel, list and separator layers for the menu's size into the content's
// state (replacing those of the render before) and renders the unstyled content.
//
//   content(build, &menu_view<Row>)   // on the menu's PopoverRoot
#pragma once

#include <cstdint>

#include "dore/element/any_view.h"
#include "dore/element/view.h"
#include "headless/components/menu/menu_content.h"
#include "headless/components/menu/menu_content_styles.h"
#include "theme/theme/theme.h"

namespace brennet::menu {

using headless::menu::MenuContentLayers;

MenuContentLayers menu_content_layers(std::uint8_t size, const theme::Theme& theme);

template <headless::menu::MenuRow T>
dore::AnyElement menu_content(const dore::AnyEntity& entity, dore::Window& window, dore::App& app) {
  return headless::menu::render_styled_content<T>(entity, window, app, [](const auto& state, const theme::Theme& t) {
    return menu_content_layers(state.presentation.size, t);
  });
}

template <headless::menu::MenuRow T>
dore::AnyView menu_view(const dore::Entity<headless::menu::MenuContent<T>>& entity) {
  return dore::AnyView(dore::AnyView::from(entity).entity(), &menu_content<T>);
}

}  // namespace brennet::menu
