// What the styled menus share: the three layers a set gives a menu's content, and rendering the
// content's view with them, each render replacing the layers the one before put there.
#pragma once

#include <utility>

#include "dore/element/any_view.h"
#include "dore/element/view.h"
#include "dore/style/style.h"
#include "headless/components/menu/menu_content.h"
#include "headless/components/xhelper/style_list.h"
#include "theme/theme/theme.h"
#include "vara/panic/panic.h"

namespace headless::menu {

struct MenuContentLayers {
  dore::StyleRefinement panel, list, separator;
};

// The kinds of the three layers.
struct PanelLayer {};
struct ListLayer {};
struct SeparatorLayer {};

template <typename T>
void put_content_layers(ListContentState<T>& state, MenuContentLayers layers) {
  put_layer<PanelLayer>(state.content_refinements, std::move(layers.panel));
  put_layer<ListLayer>(state.list_refinements, std::move(layers.list));
  put_layer<SeparatorLayer>(state.separator_refinements, std::move(layers.separator));
}

// `layers(const ListContentState<T>&, const theme::Theme&) -> MenuContentLayers`. `entity` must
// be a `Content` (MenuContent<T> or a select's content; else the program stops).
template <typename Content, typename F>
dore::AnyElement render_styled_list(const dore::AnyEntity& entity, dore::Window& window, dore::App& app, F layers) {
  if (entity.entity_type() != dore::type_id_of<Content>()) vara::panic("the view is not the styled list's content");
  dore::Entity<Content> content(entity);
  const theme::Theme& theme = theme::Theme::global(app);
  content.update(
      app, [&](Content& c, dore::Context<Content>&) { put_content_layers(*c.state(), layers(*c.state(), theme)); });
  return dore::AnyView::from(content).render_function()(entity, window, app);
}

template <MenuRow T, typename F>
dore::AnyElement render_styled_content(const dore::AnyEntity& entity, dore::Window& window, dore::App& app, F layers) {
  return render_styled_list<MenuContent<T>>(entity, window, app, std::move(layers));
}

}  // namespace headless::menu
