/*
 * Runs a container through the three frame phases and holds the style builders and scroll
 * arithmetic that go with it. Layout collects the children's node ids; prepaint reads their bounds
 * back, settles the scroll offset and prepaints the children shifted by it; paint draws those that
 * were prepainted. Styling, hit testing and listeners are delegated to the Interactivity block,
 * which calls back into the Div for its children. The phases must run in this order, as the state
 * returned by one is the input of the next.
 */
#include "dore/div/div.h"

#include <limits>

#include "dore/element/stack_growth.h"
#include "dore/window/window.h"

namespace dore {

// Children at x -10..10 and 30..40 give a width of 50, from -10 to 40. Without children there are
// no corners to measure, so the element's own size stands in and nothing is left to scroll.
Size<Pixels> children_extent(std::span<const Bounds<Pixels>> children, Size<Pixels> own_size) {
  if (children.empty()) return own_size;
  constexpr float kMax = std::numeric_limits<float>::max();
  // Both corners start at the far ends, so that children at negative coordinates measure right.
  Point<Pixels> min_origin{Pixels{kMax}, Pixels{kMax}};
  Point<Pixels> max_corner{Pixels{-kMax}, Pixels{-kMax}};
  for (const Bounds<Pixels>& child : children) {
    min_origin = min_origin.min(child.origin);
    max_corner = max_corner.max(child.bottom_right());
  }
  return {max_corner.x - min_origin.x, max_corner.y - min_origin.y};
}

namespace {

// One axis of revealing: the child's near edge at the viewport's when it is longer than the
// viewport or starts before it, its far edge at the viewport's when it ends beyond it.
Pixels reveal_on_axis(Pixels offset, Pixels child_start, Pixels child_end, Pixels view_start, Pixels view_end) {
  // The child's edges are positions before scrolling. For a viewport 0..100 and offset 0, a child
  // at 120..150 ends beyond it and gives -50, which shows it at 70..100; a child at 120..300 is
  // too long and gives -120, its start at the top. A child already in view leaves the offset
  // alone.
  if (child_end - child_start > view_end - view_start) return view_start - child_start;
  if (child_start + offset < view_start) return view_start - child_start;
  if (child_end + offset > view_end) return view_end - child_end;
  return offset;
}

}  // namespace

void reveal_child(Point<Pixels>& offset, Bounds<Pixels> child, Bounds<Pixels> viewport, Point<Overflow> overflow,
                  ScrollReveal reveal) {
  if (reveal == ScrollReveal::ToTop) {
    // Set even if the child is already visible; the x axis is still handled below.
    offset.y = viewport.top() - child.top();
  } else if (overflow.y == Overflow::Scroll) {
    offset.y = reveal_on_axis(offset.y, child.top(), child.bottom(), viewport.top(), viewport.bottom());
  }
  if (overflow.x == Overflow::Scroll) {
    offset.x = reveal_on_axis(offset.x, child.left(), child.right(), viewport.left(), viewport.right());
  }
}

Div Div::size(float width, float height) && {
  style().size.width = Length::pixels(width);
  style().size.height = Length::pixels(height);
  return std::move(*this);
}

Div Div::flex() && {
  style().display = Display::Flex;
  return std::move(*this);
}

// Sets the display mode too, so flex() need not be called first.
Div Div::flex_col() && {
  style().display = Display::Flex;
  style().flex_direction = FlexDirection::Column;
  return std::move(*this);
}

Div Div::bg(Hsla color) && {
  style().background = Background{color};
  return std::move(*this);
}

Div Div::p(float padding) && {
  RelativeLength length = RelativeLength::pixels(padding);
  style().padding = {length, length, length, length};
  return std::move(*this);
}

Div Div::border_1() && {
  FixedLength one = FixedLength::pixels(1);
  style().border_widths = {one, one, one, one};
  return std::move(*this);
}

Div Div::absolute_at(float left, float top) && {
  style().position = Position::Absolute;
  style().inset.left = Length::pixels(left);
  style().inset.top = Length::pixels(top);
  return std::move(*this);
}

Div Div::overflow_scroll() && {
  style().overflow = {Overflow::Scroll, Overflow::Scroll};
  return std::move(*this);
}

Div Div::overflow_hidden() && {
  style().overflow = {Overflow::Hidden, Overflow::Hidden};
  return std::move(*this);
}

Div Div::cursor(CursorStyle cursor_style) && {
  style().mouse_cursor = cursor_style;
  return std::move(*this);
}

std::pair<LayoutNodeId, Div::RequestLayoutState> Div::request_layout(const std::optional<UniqueElementId>& id,
                                                                     Window& window, App& app) {
  RequestLayoutState state;
  LayoutNodeId node;
  // Deep trees recurse through here: the phase moves to a fresh stack when this one runs low.
  ensure_sufficient_stack([&] {
    std::shared_ptr<ImageCache> cache = image_cache_provider ? image_cache_provider(window, app) : nullptr;
    node = window.with_image_cache(std::move(cache), [&] {
      // The children are laid out inside the callback because the node needs both the computed
      // style and their ids.
      return interactivity.request_layout(
          id, window, app,
          [&](const Style& style) {
            state.child_layout_ids.reserve(children.size());
            for (AnyElement& child : children) state.child_layout_ids.push_back(child.request_layout(window, app));
            return window.request_layout(style, state.child_layout_ids);
          },
          /*push_text_style=*/true);
    });
  });
  return {node, std::move(state)};
}

Div::PrepaintState Div::prepaint(const std::optional<UniqueElementId>& id, Bounds<Pixels> bounds,
                                 RequestLayoutState& layout, Window& window, App& app) {
  PrepaintState state;
  ensure_sufficient_stack([&] {
    // Pushed only around the children, and only when they are prepainted at all.
    std::shared_ptr<ImageCache> cache = image_cache_provider ? image_cache_provider(window, app) : nullptr;
    // Takes out the offset in force from enclosing elements, such as a scrolled parent Div.
    if (interactivity.position_cell) *interactivity.position_cell = bounds.origin - window.element_offset();
    std::vector<Bounds<Pixels>> child_bounds;
    child_bounds.reserve(layout.child_layout_ids.size());
    for (LayoutNodeId child : layout.child_layout_ids) child_bounds.push_back(window.layout_bounds(child));
    // Must be known before interactivity.prepaint, which limits the scroll offset by it.
    interactivity.content_size = children_extent(child_bounds, bounds.size);
    if (std::optional<ScrollHandle>& handle = interactivity.scroll_handle) {
      handle->set_child_bounds(child_bounds);
      // Taking the request clears it, so it is applied once. The offset is changed here, ahead of
      // interactivity.prepaint, so that this frame's children already use it.
      if (auto request = handle->take_requested_child()) {
        auto [index, reveal] = *request;
        if (index < child_bounds.size()) {
          // The viewport and overflow are those the handle recorded at the previous prepaint.
          reveal_child(*handle->offset_cell(), child_bounds[index], handle->bounds(), handle->overflow(), reveal);
        } else {
          handle->scroll_to_child(index, reveal);  // stays pending until the child exists
        }
      }
    }

    state.hitbox = interactivity.prepaint(
        id, bounds, window, app, [&](const Style&, Point<Pixels> scroll_offset, const std::optional<Hitbox>&) {
          auto prepaint_children = [&] {
            state.prepainted.assign(children.size(), false);
            if (prepaint_order) {
              for (std::size_t index : prepaint_order(window, app)) {
                // Out-of-range and repeated indices are ignored. With three children, the order
                // {2, 0, 2, 9} prepaints 2 and then 0, and child 1 stays unmarked.
                if (index >= children.size() || state.prepainted[index]) continue;
                children[index].prepaint(window, app);
                state.prepainted[index] = true;
              }
            } else {
              for (std::size_t i = 0; i < children.size(); ++i) {
                children[i].prepaint(window, app);
                state.prepainted[i] = true;
              }
            }
          };
          bool shifted = !(scroll_offset.x.value == 0.0f) || !(scroll_offset.y.value == 0.0f);
          window.with_image_cache(std::move(cache), [&] {
            if (shifted) {
              // Added to the current offset, so nested scrolled containers accumulate their
              // shifts.
              window.with_element_offset(window.element_offset() + scroll_offset, prepaint_children);
            } else {
              prepaint_children();
            }
          });
          // Runs after the children's prepaint and receives bounds measured before this Div's own
          // scroll shift. This is the last use of the vector, hence the move.
          if (children_bounds_callback) children_bounds_callback(std::move(child_bounds), window, app);
        });
  });
  return state;
}

void Div::paint(const std::optional<UniqueElementId>& id, Bounds<Pixels> bounds, RequestLayoutState&,
                PrepaintState& prepaint, Window& window, App& app) {
  ensure_sufficient_stack([&] {
    std::shared_ptr<ImageCache> cache = image_cache_provider ? image_cache_provider(window, app) : nullptr;
    window.with_image_cache(std::move(cache), [&] {
      interactivity.paint(id, bounds, prepaint.hitbox, window, app, [&] {
        // A child left out of the prepaint order was never prepainted and cannot be painted.
        for (std::size_t i = 0; i < children.size(); ++i) {
          // The size check covers a prepaint that never reached the children: the flags are then
          // empty and nothing is painted.
          if (i < prepaint.prepainted.size() && prepaint.prepainted[i]) children[i].paint(window, app);
        }
      });
    });
  });
}

}  // namespace dore
