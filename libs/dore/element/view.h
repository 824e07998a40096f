// Views: AnyView::from for a view type V, which provides `render(Window&, Context<V>&)` returning
// an element (any element type, an AnyElement or an AnyView).
#pragma once

#include "dore/app/app.h"
#include "dore/element/any_view.h"
#include "dore/element/drawable.h"

namespace dore {

// Leases the view's entity for its render and converts what it returns into an element.
template <typename V>
AnyElement render_view(const AnyEntity& entity, Window& window, App& app) {
  Entity<V> view(entity);
  return app.update(view, [&](V& value, Context<V>& cx) { return into_any_element(value.render(window, cx)); });
}

template <typename V>
AnyView AnyView::from(const Entity<V>& entity) {
  return AnyView(entity.any(), &render_view<V>);
}

}  // namespace dore
