/*
 * Works out where items of known size lie along one axis and renders only those near the viewport.
 * request_layout turns the sizes into positions, cached as element state, and leaves a copy in
 * positions_. prepaint reads that copy to set the content size, pick the range and place the
 * rendered items, and paint draws the items that prepaint stored, so the three must run in this
 * order. Scroll offsets are zero or negative here, while visible_items takes the distance as a
 * positive number.
 */
#include "headless/components/virtual_list/virtual_list.h"

#include <algorithm>

#include "dore/window/window.h"
#include "vara/panic/panic.h"
#include "xlog/log/log.h"

namespace headless::virtual_list {
namespace {

constexpr const char* kTarget = "headless::components::virtual_list::virtual_list";
using dore::LayoutSpace;
using dore::Pixels;

float along(dore::Size<Pixels> size, Axis axis) {
  return axis == Axis::Vertical ? size.height.value : size.width.value;
}

// The pointer comparison settles the usual case of a shared list at once and also covers two null
// lists. Otherwise the sizes are compared one by one, so a caller that builds an equal list every
// frame pays for a full pass but keeps its cache.
bool same_sizes(const ItemSizes& a, const ItemSizes& b) {
  if (a == b) return true;
  if (!a || !b || a->size() != b->size()) return false;
  for (std::size_t i = 0; i < a->size(); ++i) {
    if (!((*a)[i].width.value == (*b)[i].width.value) || !((*a)[i].height.value == (*b)[i].height.value)) return false;
  }
  return true;
}

}  // namespace

// For heights 10, 20, 30 and a gap of 5 the extents are 15, 25, 30, the origins 0, 15, 40 and the
// total 70. A null or empty list gives empty vectors and a total of 0.
ElementState item_positions(std::optional<ElementState> previous, const ItemSizes& sizes, float gap, Axis axis) {
  if (previous && same_sizes(previous->sizes, sizes)) return std::move(*previous);
  ElementState state;
  state.sizes = sizes;
  std::size_t count = sizes ? sizes->size() : 0;
  state.extents.reserve(count);
  state.origins.reserve(count);
  float origin = 0;
  for (std::size_t i = 0; i < count; ++i) {
    // The gap belongs to the item before it, so an origin is simply the sum of the earlier
    // extents, and no gap trails the last item.
    float extent = along((*sizes)[i], axis) + (i + 1 < count ? gap : 0.0f);
    state.origins.push_back(origin);
    state.extents.push_back(extent);
    origin += extent;
  }
  state.total = origin;
  return state;
}

// Both ends are found by a scan from the start. With heights 10, 20, 30, 40 the items end at 10,
// 30, 60, 100; scrolled by 15 in a viewport of 35, item 1 is the first to end past 15 and item 2
// the first to end past 50, which gives [1, 4).
std::pair<std::size_t, std::size_t> visible_items(const ElementState& positions, std::size_t item_count, float scrolled,
                                                  float leading_padding, float viewport) {
  std::size_t count = std::min(item_count, positions.extents.size());
  auto end_of = [&](std::size_t i) { return positions.origins[i] + positions.extents[i]; };
  std::size_t first = count;
  for (std::size_t i = 0; i < count; ++i) {
    // Leading padding pushes the items down, so they leave the view later by that much: with a
    // padding of 5 and a scroll of 12, an item ending at 10 still shows 3. The comparison is
    // strict, so an item ending exactly on the edge is left out.
    if (end_of(i) > scrolled - leading_padding) {
      first = i;
      break;
    }
  }
  std::size_t end = count;
  for (std::size_t i = 0; i < count; ++i) {
    if (end_of(i) > viewport + scrolled) {
      // i is the item that crosses the far edge; i + 2 takes it and one more, held to the count.
      end = std::min(count, i + 2);
      break;
    }
  }
  // Keeps first <= end, so an empty range is never a reversed one.
  return {std::min(first, end), end};
}

VirtualList::VirtualList(dore::ElementId id, Axis axis, ItemSizes sizes, std::size_t item_count, RenderItems render)
    : axis_(axis), sizes_(std::move(sizes)), item_count_(item_count), render_(std::move(render)) {
  interactivity.element_id = std::move(id);
}

std::pair<dore::LayoutNodeId, VirtualList::RequestLayoutState> VirtualList::request_layout(
    const std::optional<dore::UniqueElementId>& id, dore::Window& window, dore::App& app) {
  // The positions are stored under the id, so without one there is nowhere to keep them.
  if (!id) vara::panic("a virtual list needs an element id");
  dore::Style style = interactivity.compute_style(std::nullopt, nullptr, window, app);
  dore::RelativeLength gap_length = axis_ == Axis::Vertical ? style.gap.height : style.gap.width;
  Pixels text_size = window.text_style().font_size_in_pixels(window.rem_size());
  // A relative gap is resolved against the current font size, not against the list's own size.
  float gap = gap_length.to_pixels(dore::FixedLength::pixels(text_size.value), window.rem_size()).value;
  positions_ = window.with_element_state<ElementState>(*id, [&](std::optional<ElementState> stored, dore::Window&) {
    ElementState state = item_positions(std::move(stored), sizes_, gap, axis_);
    // One copy goes back into the element state for the next frame, the other becomes positions_
    // for this frame's prepaint.
    return std::pair{state, state};
  });
  // The node gets no children: items are rendered only in prepaint, so they cannot influence the
  // list's own layout size.
  dore::LayoutNodeId node = interactivity.request_layout(
      id, window, app, [&](const dore::Style& style) { return window.request_layout(style, {}); }, true);
  return {node, {}};
}

VirtualList::PrepaintState VirtualList::prepaint(const std::optional<dore::UniqueElementId>& id,
                                                 dore::Bounds<Pixels> bounds, RequestLayoutState&, dore::Window& window,
                                                 dore::App& app) {
  PrepaintState state;
  state.clip = bounds;
  std::size_t count = std::min(item_count_, positions_.extents.size());
  dore::Size<Pixels> measured;
  if (count >= 1) {
    // The second item is the sample when there is one, otherwise the first. Only its cross size is
    // used, to widen the content; the main axis relies on the given sizes alone. This costs one
    // extra call of the render callback per prepaint.
    std::size_t sample = count >= 2 ? 1 : 0;
    std::vector<dore::AnyElement> items = render_(sample, sample + 1, window, app);
    if (!items.empty()) {
      measured = items.front().measure({LayoutSpace::min_content(), LayoutSpace::min_content()}, window, app);
    }
  }
  dore::Style style = interactivity.compute_style(std::nullopt, nullptr, window, app);
  dore::Edges<Pixels> border = style.border_widths.to_pixels(window.rem_size());
  dore::Size<dore::FixedLength> reference{dore::FixedLength::pixels(bounds.size.width.value),
                                          dore::FixedLength::pixels(bounds.size.height.value)};
  dore::Edges<Pixels> padding = style.padding.to_pixels_relative(reference, window.rem_size());
  bool vertical = axis_ == Axis::Vertical;
  float padded_cross = vertical
                           ? (bounds.size.width - border.left - border.right - padding.left - padding.right).value
                           : (bounds.size.height - border.top - border.bottom - padding.top - padding.bottom).value;
  float main_insets = vertical ? (border.top + border.bottom).value : (border.left + border.right).value;
  float cross = std::max(along(measured, vertical ? Axis::Horizontal : Axis::Vertical) + main_insets, padded_cross);
  interactivity.content_size = vertical ? dore::Size<Pixels>{Pixels{cross}, Pixels{positions_.total + main_insets}}
                                        : dore::Size<Pixels>{Pixels{positions_.total + main_insets}, Pixels{cross}};

  state.hitbox = interactivity.prepaint(
      id, bounds, window, app, [&](const dore::Style&, dore::Point<Pixels> offset, const std::optional<dore::Hitbox>&) {
        // The vertical viewport still includes the padding, which is taken off separately below;
        // the horizontal one has it taken off already.
        float viewport = vertical
                             ? (bounds.size.height - border.top - border.bottom).value
                             : (bounds.size.width - border.left - border.right - padding.left - padding.right).value;
        float main = vertical ? offset.y.value : offset.x.value;
        // Never past the end (the viewport here less the padding, as in the scroll limit the
        // framework keeps), and never towards the start.
        float padded_viewport = vertical ? viewport - (padding.top + padding.bottom).value : viewport;
        // With a total of 100 and a padded viewport of 25 the limit is -75, so an offset of -90
        // becomes -75. When the items are shorter than the viewport the inner min gives 0 and the
        // list returns to its start.
        if (main != 0.0f) main = std::max(main, std::min(0.0f, padded_viewport - positions_.total));
        Pixels cross_viewport = bounds.size.height - border.top - border.bottom;
        float leading = vertical ? padding.top.value : padding.left.value;
        const std::pair<std::size_t, std::size_t> range =
            visible_items(positions_, item_count_, -main, leading, viewport);
        const std::size_t first = range.first;
        const std::size_t end = range.second;
        XLOG_DEBUG(kTarget, "range={}..{}", first, end);
        // Leaves state.items empty, so paint draws no items.
        if (first >= end) return;
        state.items = render_(first, end, window, app);
        dore::Point<Pixels> origin{bounds.origin.x + border.left + padding.left,
                                   bounds.origin.y + border.top + padding.top};
        window.with_content_mask(dore::ContentMask<Pixels>{bounds, bounds, {}, 0}, [&] {
          // The callback may return fewer items than asked for, so the loop is also bounded by
          // what came back.
          for (std::size_t k = 0; k < state.items.size() && first + k < end; ++k) {
            std::size_t i = first + k;
            if (vertical) {
              // The main axis uses the limited offset, the cross axis the one handed in. An item
              // with origin 30 at a main offset of -15 lands 15 below the content edge.
              dore::Point<Pixels> at{origin.x + offset.x, origin.y + Pixels{positions_.origins[i] + main}};
              // The exact extent, gap included, is imposed on the item, so one whose content
              // differs from its declared size does not shift its neighbours.
              state.items[k].prepaint_at_origin(
                  at, {LayoutSpace::exact(Pixels{padded_cross}), LayoutSpace::exact(Pixels{positions_.extents[i]})},
                  window, app);
            } else {
              dore::Point<Pixels> at{origin.x + Pixels{positions_.origins[i] + main}, origin.y + offset.y};
              state.items[k].prepaint_at_origin(
                  at, {LayoutSpace::exact(Pixels{positions_.extents[i]}), LayoutSpace::exact(cross_viewport)}, window,
                  app);
            }
          }
        });
      });
  return state;
}

void VirtualList::paint(const std::optional<dore::UniqueElementId>& id, dore::Bounds<Pixels> bounds,
                        RequestLayoutState&, PrepaintState& state, dore::Window& window, dore::App& app) {
  interactivity.paint(id, bounds, state.hitbox, window, app, [&] {
    // The same clip as in prepaint, so items that reach over the edge are cut at the list's
    // bounds.
    window.with_content_mask(dore::ContentMask<Pixels>{state.clip, state.clip, {}, 0}, [&] {
      for (dore::AnyElement& item : state.items) item.paint(window, app);
    });
  });
}

}  // namespace headless::virtual_list
