// The Brennet select panel: the render function of a select content's view. Each time the view
// renders it puts the panel, list and separator layers for the select's size into the content's
// state (replacing those of the render before) and renders the unstyled content.
//
//   content(build, &select_view<SelectItem>)   // on the select's PopoverRoot
#pragma once

#include <cstdint>

#include "dore/element/any_view.h"
#include "dore/element/view.h"
#include "headless/components/menu/menu_content_styles.h"
#include "headless/components/select/select_content.h"
#include "theme/theme/theme.h"

namespace brennet::select {

using headless::menu::MenuContentLayers;

// Sizes above 1 draw as 1.
MenuContentLayers select_content_layers(std::uint8_t size, const theme::Theme& theme);

template <headless::menu::MenuRow T>
dore::AnyElement select_content(const dore::AnyEntity& entity, dore::Window& window, dore::App& app) {
  return headless::menu::render_styled_list<headless::select::SelectContent<T>>(
      entity, window, app,
      [](const auto& state, const theme::Theme& t) { return select_content_layers(state.presentation.size, t); });
}

template <headless::menu::MenuRow T>
dore::AnyView select_view(const dore::Entity<headless::select::SelectContent<T>>& entity) {
  return dore::AnyView(dore::AnyView::from(entity).entity(), &select_content<T>);
}

}  // namespace brennet::select
