// AnyView: the type-erased handle by which a view (an entity that renders itself into an element
// tree) is placed in the element tree: the window's root, overlays and embedded child views.
//
// As an element it renders its entity and lays out, prepaints and paints the result, with the
// view's id on the element-id stack and its entity as the window's current view. A view with a
// cache style caches its output: while nothing it read changed and its bounds, clip and text
// style are the same, later frames replay the previous frame's prepaint and paint output instead
// of rendering it again. Make one with `AnyView::from(entity)` (view.h); a view type V provides
// `render(Window&, Context<V>&)` returning an element.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "dore/element/any_element.h"
#include "dore/entity/entity.h"

namespace dore {

struct StyleRefinement;

class AnyView {
 public:
  using RenderFunction = AnyElement (*)(const AnyEntity& entity, Window& window, App& app);

  AnyView(AnyEntity entity, RenderFunction render) : entity_(std::move(entity)), render_(render) {}
  template <typename V>
  static AnyView from(const Entity<V>& entity);

  // The same view, caching its output; `style` places and sizes the view's own layout node.
  AnyView cached(std::shared_ptr<const StyleRefinement> style) && {
    cached_style_ = std::move(style);
    return std::move(*this);
  }

  const AnyEntity& entity() const { return entity_; }
  EntityId entity_id() const { return entity_.entity_id(); }
  RenderFunction render_function() const { return render_; }
  const std::shared_ptr<const StyleRefinement>& cached_style() const { return cached_style_; }

  // A copy of this view as an element in the current element arena.
  AnyElement into_any_element() const;

  // The typed handle, when the view's entity is a V.
  template <typename V>
  std::optional<Entity<V>> downcast() const {
    if (entity_.entity_type() != type_id_of<V>()) return std::nullopt;
    return Entity<V>(entity_);
  }
  std::string debug() const;

 private:
  AnyEntity entity_;
  RenderFunction render_;
  std::shared_ptr<const StyleRefinement> cached_style_;
};

inline AnyElement into_any_element(const AnyView& view) { return view.into_any_element(); }

}  // namespace dore
