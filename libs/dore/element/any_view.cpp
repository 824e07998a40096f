/*
 * Wraps a view as an element and, when the view has a cached style, replays its last prepaint and
 * paint instead of rendering it again. A view without that style renders during layout, and the
 * element travels through the layout state to the later phases. A cached one is laid out from its
 * style alone and renders in prepaint, only if its kept state no longer matches. That state is
 * stored in the window under the element's unique id, and paint follows the choice made in
 * prepaint.
 */
#include "dore/element/any_view.h"

#include <fmt/format.h>

#include "dore/element/drawable.h"
#include "dore/style/style.h"

namespace dore::components::any_view::element_state {

// What a cached view remembers of its last render.
struct ElementState {
  // The first three fields are the inputs of the last render; a replay requires all of them to be
  // unchanged.
  TextStyle text_style;
  Bounds<Pixels> bounds;
  ContentMask<Pixels> content_mask;
  std::unordered_set<EntityId> accessed_entities;
  // The ranges of the frame's records that the view produced. They are rewritten in every frame,
  // replayed or not, because the next replay copies from the latest one.
  PrepaintMark prepaint_start, prepaint_end;
  PaintMark paint_start, paint_end;
};

}  // namespace dore::components::any_view::element_state

namespace dore {
namespace {

using ViewCacheState = components::any_view::element_state::ElementState;

// Exact float equality: NaN anywhere differs.
bool same(float a, float b) { return a == b; }
bool same(const Bounds<Pixels>& a, const Bounds<Pixels>& b) {
  return same(a.origin.x.value, b.origin.x.value) && same(a.origin.y.value, b.origin.y.value) &&
         same(a.size.width.value, b.size.width.value) && same(a.size.height.value, b.size.height.value);
}
bool same(const ContentMask<Pixels>& a, const ContentMask<Pixels>& b) {
  return same(a.bounds, b.bounds) && same(a.sdf_bounds, b.sdf_bounds) &&
         same(a.corner_radii.top_left.value, b.corner_radii.top_left.value) &&
         same(a.corner_radii.top_right.value, b.corner_radii.top_right.value) &&
         same(a.corner_radii.bottom_right.value, b.corner_radii.bottom_right.value) &&
         same(a.corner_radii.bottom_left.value, b.corner_radii.bottom_left.value) &&
         same(a.corner_superellipse, b.corner_superellipse);
}

// True when an entity the view read at its last render was notified since the last frame.
bool read_notified(const ViewCacheState& state, const Window& window) {
  const std::unordered_set<EntityId>& notified = window.dirty_views();
  if (notified.empty()) return false;
  for (EntityId entity : state.accessed_entities) {
    if (notified.count(entity)) return true;
  }
  return false;
}

// Stops the program when an element, id or state that an earlier phase must have left is absent.
[[noreturn]] void missing() { vara::panic("called `Option::unwrap()` on a `None` value"); }

class ViewElement {
 public:
  struct RequestLayoutState {
    // Empty for a cached view, which hasn't rendered yet at this point.
    std::optional<AnyElement> element;
  };
  struct PrepaintState {
    // Set only when a cached view rendered in this frame; when it is empty, paint replays.
    std::optional<AnyElement> element;
  };

  explicit ViewElement(AnyView view) : view_(std::move(view)) {}

  std::optional<ElementId> id() const { return ElementId::view(view_.entity_id()); }

  std::pair<LayoutNodeId, RequestLayoutState> request_layout(const std::optional<UniqueElementId>&, Window& window,
                                                             App& app) {
    return window.with_rendered_view(view_.entity_id(), [&]() -> std::pair<LayoutNodeId, RequestLayoutState> {
      if (const auto& style = view_.cached_style()) {
        // The style alone decides the size. The render function isn't called here, so the content
        // of a cached view can't affect its own layout box.
        return {window.request_layout_single_child(Style{}.refined(*style), std::nullopt), RequestLayoutState{}};
      }
      AnyElement element = view_.render_function()(view_.entity(), window, app);
      LayoutNodeId layout_id = element.request_layout(window, app);
      return {layout_id, RequestLayoutState{std::move(element)}};
    });
  }

  PrepaintState prepaint(const std::optional<UniqueElementId>& unique_id, Bounds<Pixels> bounds,
                         RequestLayoutState& layout, Window& window, App& app) {
    // Done before the paths split, so the dispatch tree learns the view id on a replay too.
    window.next_frame().dispatch_tree.set_view_id(view_.entity_id());
    return window.with_rendered_view(view_.entity_id(), [&]() -> PrepaintState {
      if (!view_.cached_style()) {
        if (!layout.element) missing();
        layout.element->prepaint(window, app);
        return {};
      }
      if (!unique_id) missing();
      return window.with_element_state<ViewCacheState>(
          *unique_id,
          [&](std::optional<ViewCacheState> state, Window& window) -> std::pair<PrepaintState, ViewCacheState> {
            // A replay needs the same place, clip and text style, no notification for the view or
            // for anything it read, and a window that isn't refreshing. A first frame has no state
            // and always renders.
            if (state && same(state->bounds, bounds) && same(state->content_mask, window.content_mask()) &&
                state->text_style == window.text_style() && !window.dirty_views().count(view_.entity_id()) &&
                !window.refreshing() && !read_notified(*state, window)) {
              // Taken before the replay appends its records, so that the new marks enclose the
              // copy in this frame.
              PrepaintMark start = window.prepaint_index();
              window.reuse_prepaint(state->prepaint_start, state->prepaint_end);
              // Read again, so that this window stays registered for them.
              for (EntityId entity : state->accessed_entities) (void)app.entity_map().contains(entity);
              state->prepaint_start = start;
              state->prepaint_end = window.prepaint_index();
              return {PrepaintState{}, std::move(*state)};
            }
            bool was_refreshing = window.refreshing();
            // Makes cached views nested in this one fail the check above and render again too,
            // instead of replaying.
            window.set_refreshing(true);
            PrepaintMark start = window.prepaint_index();
            // The view's own reads are counted apart, so that an entity something drawn earlier
            // in this frame read as well still counts as read by the view.
            std::unordered_set<EntityId> accessed_before = app.entity_map().accessed_entities();
            // Suppose A and B were read earlier and the view reads B and C. Clearing first leaves
            // B and C as the view's own reads; without it, A would count as well and cause
            // needless renders.
            app.entity_map().clear_accessed();
            AnyElement element = view_.render_function()(view_.entity(), window, app);
            // The box was already fixed by the cached style, so the content is laid out to exactly
            // that size.
            element.measure({LayoutSpace::exact(bounds.size.width), LayoutSpace::exact(bounds.size.height)}, window,
                            app);
            window.with_element_offset(bounds.origin, [&] { element.prepaint(window, app); });
            ViewCacheState fresh;
            fresh.accessed_entities = app.entity_map().accessed_entities();
            // Reads the earlier entities again, since clearing dropped them. This must follow the
            // copy above, or they would be taken for the view's own.
            for (EntityId entity : accessed_before) (void)app.entity_map().contains(entity);
            // Its own entity too, even when something drawn earlier in this frame read it first
            // (a parent that created it): a replay must keep the window registered for it.
            fresh.accessed_entities.insert(view_.entity_id());
            fresh.prepaint_start = start;
            fresh.prepaint_end = window.prepaint_index();
            // Restores the old value rather than false, because an enclosing view may still be
            // rendering with the flag set.
            window.set_refreshing(was_refreshing);
            fresh.text_style = window.text_style();
            fresh.bounds = bounds;
            fresh.content_mask = window.content_mask();
            return {PrepaintState{std::move(element)}, std::move(fresh)};
          });
    });
  }

  void paint(const std::optional<UniqueElementId>& unique_id, Bounds<Pixels>, RequestLayoutState& layout,
             PrepaintState& prepaint, Window& window, App& app) {
    window.with_rendered_view(view_.entity_id(), [&] {
      if (!view_.cached_style()) {
        if (!layout.element) missing();
        layout.element->paint(window, app);
        return;
      }
      if (!unique_id) missing();
      window.with_element_state<ViewCacheState>(
          *unique_id, [&](std::optional<ViewCacheState> state, Window& window) -> std::pair<int, ViewCacheState> {
            // Prepaint has stored a state under this id in the same frame, whether it rendered or
            // replayed.
            if (!state) missing();
            PaintMark start = window.paint_index();
            if (prepaint.element) {
              bool was_refreshing = window.refreshing();
              window.set_refreshing(true);
              prepaint.element->paint(window, app);
              window.set_refreshing(was_refreshing);
            } else {
              // The stored marks still describe the previous paint here, so they may be
              // overwritten only after this call.
              window.reuse_paint(state->paint_start, state->paint_end);
            }
            state->paint_start = start;
            state->paint_end = window.paint_index();
            // The state goes back to the window for the next frame; the 0 is unused and only fills
            // the result slot.
            return {0, std::move(*state)};
          });
    });
  }

 private:
  AnyView view_;
};

}  // namespace

AnyElement AnyView::into_any_element() const { return dore::into_any_element(ViewElement(*this)); }

std::string AnyView::debug() const {
  // fmt formats only void pointers, hence the cast of the render function. For the cached style,
  // only its presence is shown.
  return fmt::format("AnyView {{ entity: {}, render: {}, cached_style: {} }}", entity_.entity_id().debug(),
                     reinterpret_cast<const void*>(render_), cached_style_ ? "Some(..)" : "None");
}

}  // namespace dore
