// Div: the general container element, a box with a style, an Interactivity block and any number
// of children. It asks the layout engine for one node over its children's nodes, measures where
// its children landed (the content size its scroll clamp uses), shifts them by its scroll offset
// and paints its style around them; everything interactive is its Interactivity's.
//
//   div().size(100, 40).bg(color).on_click([](const ClickEvent&, Window&, App&) { ... }).child(div())
//
// A Div is built anew every frame and consumed by that frame's three phases.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "dore/element/drawable.h"
#include "dore/image/image_origin.h"
#include "dore/interactivity/interactivity.h"

namespace dore {

class Div {
 public:
  struct RequestLayoutState {
    std::vector<LayoutNodeId> child_layout_ids;
  };
  struct PrepaintState {
    std::optional<Hitbox> hitbox;
    // Which children were prepainted; only those are painted.
    std::vector<bool> prepainted;
  };
  using ChildrenBoundsCallback = std::function<void(std::vector<Bounds<Pixels>>, Window&, App&)>;
  using PrepaintOrder = std::function<std::vector<std::size_t>(Window&, App&)>;
  // Asked in every phase; a cache it yields serves the Img elements below while the phase runs.
  using ImageCacheProvider = std::function<std::shared_ptr<ImageCache>(Window&, App&)>;

  Div() = default;
  explicit Div(StyleRefinement base) : interactivity(Interactivity::with_base_style(std::move(base))) {}

  Interactivity interactivity;
  std::vector<AnyElement> children;
  ChildrenBoundsCallback children_bounds_callback;
  PrepaintOrder prepaint_order;
  ImageCacheProvider image_cache_provider;

  // ---- Children and identity ----
  template <typename E>
  Div child(E element) && {
    children.push_back(into_any_element(std::move(element)));
    return std::move(*this);
  }
  Div extend_children(std::vector<AnyElement> elements) && {
    children.reserve(children.size() + elements.size());
    for (AnyElement& element : elements) children.push_back(std::move(element));
    return std::move(*this);
  }
  Div id(std::string_view name) && {
    interactivity.element_id = ElementId::name(SharedString(std::string(name)));
    return std::move(*this);
  }
  Div element_id(ElementId id) && {
    interactivity.element_id = std::move(id);
    return std::move(*this);
  }
  // The bounds painted last are found in the frame's selector map under `name`.
  Div selector(std::string name) && {
    interactivity.selector = std::move(name);
    return std::move(*this);
  }
  Div position_cell(std::shared_ptr<Point<Pixels>> cell) && {
    interactivity.position_cell = std::move(cell);
    return std::move(*this);
  }
  Div image_cache(ImageCacheProvider provider) && {
    image_cache_provider = std::move(provider);
    return std::move(*this);
  }

  // ---- Style ----
  StyleRefinement& style() { return interactivity.styles.base_style; }
  Div size(float width, float height) &&;
  Div flex() &&;
  Div flex_col() &&;
  Div bg(Hsla color) &&;
  Div p(float padding) &&;
  Div border_1() &&;
  Div absolute_at(float left, float top) &&;
  Div overflow_scroll() &&;
  Div overflow_hidden() &&;
  Div cursor(CursorStyle style) &&;
  // The handle shares its offset with this element and learns its bounds, limits and children.
  Div track_scroll(const ScrollHandle& handle) && {
    interactivity.scroll_handle = handle;
    return std::move(*this);
  }
  Div refine(const StyleRefinement& refinement) && {
    style().refine(refinement);
    return std::move(*this);
  }
  Div hover(StyleRefinement refinement) && {
    interactivity.styles.hover_style = std::move(refinement);
    return std::move(*this);
  }
  Div active(StyleRefinement refinement) && {
    interactivity.styles.active_style = std::move(refinement);
    return std::move(*this);
  }
  Div group(SharedString name) && {
    interactivity.group = std::move(name);
    return std::move(*this);
  }
  // Notices drawn after the element (the toasts) keep off its bounds: a popup's title row.
  Div keep_clear() && {
    interactivity.keep_clear = true;
    return std::move(*this);
  }
  // Blocking one scroll axis on top of the other blocks both.
  Div block_mouse(HitboxBlocking blocking = HitboxBlocking::BlockAll) && {
    HitboxBlocking& current = interactivity.hitbox_blocking;
    bool other_axis = (blocking == HitboxBlocking::BlockScrollX && current == HitboxBlocking::BlockScrollY) ||
                      (blocking == HitboxBlocking::BlockScrollY && current == HitboxBlocking::BlockScrollX);
    current = other_axis ? HitboxBlocking::BlockScroll : blocking;
    return std::move(*this);
  }

  // ---- Focus and keys ----
  Div track_focus(const FocusHandle& handle) && {
    interactivity.focus_handle = handle;
    return std::move(*this);
  }
  Div focusable() && {
    interactivity.focusable = true;
    return std::move(*this);
  }
  // Tab and Shift+Tab keep to the tab stops inside the element while it is drawn, the last drawn
  // trap winning: a modal panel's.
  Div focus_trap() && {
    interactivity.focus_trap = true;
    return std::move(*this);
  }
  Div key_context(std::string_view text) && {
    interactivity.key_context = KeyContext::parse(text);
    return std::move(*this);
  }
  template <typename A, typename F>
  Div on_action(F listener) && {
    interactivity.action_listeners.emplace_back(
        type_id_of<A>(),
        std::make_shared<const std::function<void(const Action&, ListenerPhase, Window&, App&)>>(
            [listener = std::move(listener)](const Action& action, ListenerPhase phase, Window& window, App& app) {
              if (phase == ListenerPhase::Bubble) listener(static_cast<const A&>(action), window, app);
            }));
    return std::move(*this);
  }
  template <typename F>
  Div on_key_down(F listener) && {
    interactivity.key_down_listeners.push_back(
        std::make_shared<const std::function<void(const KeyDownEvent&, ListenerPhase, Window&, App&)>>(
            std::move(listener)));
    return std::move(*this);
  }
  template <typename F>
  Div on_key_up(F listener) && {
    interactivity.key_up_listeners.push_back(
        std::make_shared<const std::function<void(const KeyUpEvent&, ListenerPhase, Window&, App&)>>(
            std::move(listener)));
    return std::move(*this);
  }

  // ---- Pointer ----
  template <typename E, typename F>
  Div on_mouse(F listener) && {
    auto callback = std::make_shared<const std::function<void(const E&, ListenerPhase, const Hitbox&, Window&, App&)>>(
        std::move(listener));
    if constexpr (std::is_same_v<E, MouseDownEvent>) interactivity.mouse_down_listeners.push_back(std::move(callback));
    if constexpr (std::is_same_v<E, MouseUpEvent>) interactivity.mouse_up_listeners.push_back(std::move(callback));
    if constexpr (std::is_same_v<E, MouseMoveEvent>) interactivity.mouse_move_listeners.push_back(std::move(callback));
    if constexpr (std::is_same_v<E, ScrollWheelEvent>)
      interactivity.scroll_wheel_listeners.push_back(std::move(callback));
    return std::move(*this);
  }
  template <typename F>
  Div on_click(F listener) && {
    interactivity.click_listeners.push_back(
        std::make_shared<const std::function<void(const ClickEvent&, Window&, App&)>>(std::move(listener)));
    return std::move(*this);
  }
  template <typename F>
  Div on_aux_click(F listener) && {
    interactivity.aux_click_listeners.push_back(
        std::make_shared<const std::function<void(const ClickEvent&, Window&, App&)>>(std::move(listener)));
    return std::move(*this);
  }
  template <typename F>
  Div on_hover(F listener) && {
    interactivity.hover_listener =
        std::make_shared<const std::function<void(bool, Window&, App&)>>(std::move(listener));
    return std::move(*this);
  }
  // `constructor(const T&, Point<Pixels> cursor_offset, Window&, App&) -> AnyView`.
  template <typename T, typename F>
  Div on_drag(T value, F constructor) && {
    interactivity.drag_listener = DragListener{
        std::make_shared<const T>(std::move(value)), type_id_of<T>(),
        [constructor = std::move(constructor)](const void* value, Point<Pixels> offset, Window& window, App& app) {
          return constructor(*static_cast<const T*>(value), offset, window, app);
        }};
    return std::move(*this);
  }
  template <typename T, typename F>
  Div on_drop(F listener) && {
    interactivity.drop_listeners.emplace_back(
        type_id_of<T>(), std::make_shared<const std::function<void(const void*, Window&, App&)>>(
                             [listener = std::move(listener)](const void* value, Window& window, App& app) {
                               listener(*static_cast<const T*>(value), window, app);
                             }));
    return std::move(*this);
  }
  // The filter sees every dragged value; values of other types are not passed to it.
  template <typename T, typename F>
  Div can_drop(F filter) && {
    interactivity.drop_filter = std::make_shared<const std::function<bool(const void*, Window&, App&)>>(
        [filter = std::move(filter)](const void* value, Window& window, App& app) {
          return filter(*static_cast<const T*>(value), window, app);
        });
    return std::move(*this);
  }

  // ---- Tooltip ----
  // `build(Window&, App&) -> AnyView`, shown after the pointer rests on the element.
  template <typename F>
  Div tooltip(F build) && {
    interactivity.tooltip_builder = TooltipBuilder{std::move(build), false};
    return std::move(*this);
  }
  // Stays while the pointer is on the tooltip itself.
  template <typename F>
  Div hoverable_tooltip(F build) && {
    interactivity.tooltip_builder = TooltipBuilder{std::move(build), true};
    return std::move(*this);
  }

  // ---- Element ----
  std::optional<ElementId> id() const { return interactivity.element_id; }
  std::pair<LayoutNodeId, RequestLayoutState> request_layout(const std::optional<UniqueElementId>& id, Window& window,
                                                             App& app);
  PrepaintState prepaint(const std::optional<UniqueElementId>& id, Bounds<Pixels> bounds, RequestLayoutState& layout,
                         Window& window, App& app);
  void paint(const std::optional<UniqueElementId>& id, Bounds<Pixels> bounds, RequestLayoutState& layout,
             PrepaintState& prepaint, Window& window, App& app);
};

inline Div div() { return Div(); }

// Moves the offset so that `child` shows in `viewport` on each axis `overflow` scrolls (to the
// top: the child's top at the viewport's top, whatever the overflow on y).
void reveal_child(Point<Pixels>& offset, Bounds<Pixels> child, Bounds<Pixels> viewport, Point<Overflow> overflow,
                  ScrollReveal reveal);

// The extent of the children: from their top-left-most origin to their bottom-right-most corner.
Size<Pixels> children_extent(std::span<const Bounds<Pixels>> children, Size<Pixels> own_size);

}  // namespace dore
