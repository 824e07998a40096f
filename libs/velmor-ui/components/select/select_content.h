// The Velmor UI select panel: the render function of a select content's view. Each time the
// view renders it puts the panel, list and separator layers for the select's size and colour
// role into the content's state (replacing those of the render before) and renders the unstyled
// content.
//
//   content(build, &select_view<SelectItem>)   // on the select's PopoverRoot
#pragma once

#include <cstdint>
#include <memory>

#include "dore/element/any_view.h"
#include "dore/element/view.h"
#include "headless/components/menu/menu_content_styles.h"
#include "headless/components/select/select_content.h"
#include "theme/theme/theme.h"

namespace velmor_ui::select {

using headless::menu::MenuContentLayers;

// Sizes above 2 draw as 2.
MenuContentLayers select_content_layers(std::uint8_t size, theme::ColorVariant color_variant,
                                        const theme::Theme& theme);

template <headless::menu::MenuRow T>
dore::AnyElement select_content(const dore::AnyEntity& entity, dore::Window& window, dore::App& app) {
  return headless::menu::render_styled_list<headless::select::SelectContent<T>>(
      entity, window, app, [](const auto& state, const theme::Theme& t) {
        return select_content_layers(state.presentation.size, state.presentation.color_variant, t);
      });
}

template <headless::menu::MenuRow T>
dore::AnyView select_view(const dore::Entity<headless::select::SelectContent<T>>& entity) {
  return dore::AnyView(dore::AnyView::from(entity).entity(), &select_content<T>);
}

}  // namespace velmor_ui::select
