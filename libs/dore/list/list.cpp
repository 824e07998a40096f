#include "dore/list/list.h"

#include <variant>
#include <vector>

#include <fmt/format.h>

#include "dore/app/app.h"
#include "dore/window/window.h"
#include "vara/panic/panic.h"

namespace dore {
namespace {

using sum_tree::Bias;

// Builds the item's element and lays it out as a root: at the given width, else at min-content.
// An element that request_layout laid out at that width this frame is taken instead.
std::pair<AnyElement, Size<Pixels>> render_and_measure(const ListRenderItem& render_item, std::size_t ix,
                                                       std::optional<Pixels> width, Window& window, App& app,
                                                       LaidOutItems* laid_out = nullptr) {
  if (laid_out && width && laid_out->width == width) {
    if (std::optional<PlacedItem> item = laid_out->take(ix)) return {std::move(item->element), item->size};
  }
  AnyElement element = render_item(ix, window, app);
  Size<LayoutSpace> space{width ? LayoutSpace::exact(*width) : LayoutSpace::min_content(), LayoutSpace::min_content()};
  Size<Pixels> size = element.measure(space, window, app);
  return {std::move(element), size};
}

const ListEntry* entry_at(const ListItems& items, std::size_t ix) {
  auto cursor = items.cursor<ListCount>();
  cursor.seek(ListCount{ix}, Bias::Right);
  return cursor.item();
}

bool holds_focus(const ListEntry& entry, Window& window) {
  return entry.focus_handle &&
         entry.focus_handle->contains_focused(window.focused(), window.rendered_frame().dispatch_tree);
}

// The first entry (by index) whose focus handle holds the focus, skipping subtrees without handles.
std::optional<std::size_t> find_focused(const sum_tree::Node<ListEntry>& node, std::size_t start, Window& window) {
  if (node.is_leaf()) {
    const auto& items = node.items();
    for (std::size_t i = 0; i < items.size(); ++i) {
      if (holds_focus(items[i], window)) return start + i;
    }
    return std::nullopt;
  }
  const auto& internal = node.internal();
  for (std::size_t i = 0; i < internal.child_trees.size(); ++i) {
    const ListItemSummary& summary = internal.child_summaries[i];
    if (summary.has_focus_handles) {
      if (auto found = find_focused(internal.child_trees[i].root(), start, window)) return found;
    }
    start += summary.count;
  }
  return std::nullopt;
}

// Every entry unmeasured again, keeping its focus handle.
void forget_sizes(ListStateCore& state) {
  std::vector<ListEntry> entries;
  entries.reserve(state.item_count());
  for (const ListEntry& entry : state.items.iter()) entries.push_back(ListEntry{std::nullopt, entry.focus_handle});
  state.items = ListItems::from_iter(entries);
}

Edges<Pixels> resolve_padding(const Style& style, Size<Pixels> size, Pixels rem_size) {
  return style.padding.to_pixels_relative(
      Size<FixedLength>{FixedLength::pixels(size.width.value), FixedLength::pixels(size.height.value)}, rem_size);
}

void measure_every_item(ListStateCore& state, Pixels width, const ListRenderItem& render_item, Window& window,
                        App& app) {
  std::vector<ListEntry> entries;
  entries.reserve(state.item_count());
  std::size_t ix = 0;
  for (const ListEntry& entry : state.items.iter()) {
    ListEntry measured = entry;
    if (!measured.size) measured.size = render_and_measure(render_item, ix, width, window, app).second;
    entries.push_back(std::move(measured));
    ++ix;
  }
  state.items = ListItems::from_iter(entries);
}

}  // namespace

std::optional<PlacedItem> LaidOutItems::take(std::size_t ix) {
  for (auto it = items.begin(); it != items.end(); ++it) {
    if (it->index != ix) continue;
    PlacedItem item = std::move(*it);
    items.erase(it);
    return item;
  }
  return std::nullopt;
}

ItemsLayout list_layout_pass(ListStateCore& state, std::optional<Pixels> available_width, Pixels available_height,
                             Pixels padding_top, Pixels padding_bottom, const ListRenderItem& render_item,
                             Window& window, App& app, LaidOutItems* laid_out) {
  ListOffset top = state.logical_scroll_top();
  Pixels h = padding_top;
  Pixels max_width{};
  std::deque<ListEntry> measured;
  std::deque<PlacedItem> placed;
  bool focus_seen = false;
  std::size_t first_measured = top.item_ix;

  // Downward from the scroll top, through the viewport and the overdraw below it.
  {
    auto cursor = state.items.cursor<ListCount>();
    cursor.seek(ListCount{top.item_ix}, Bias::Right);
    first_measured = cursor.position().value;
    bool first = true;
    for (const ListEntry* entry = cursor.item(); entry != nullptr; cursor.next(), entry = cursor.item()) {
      std::size_t ix = cursor.position().value;
      Pixels y = h - top.offset_in_item;
      if (y >= available_height + state.overdraw) break;
      std::optional<AnyElement> element;
      Size<Pixels> size;
      if (!entry->size || y < available_height) {
        auto [rendered, rendered_size] = render_and_measure(render_item, ix, available_width, window, app, laid_out);
        size = rendered_size;
        if (y < available_height) element.emplace(std::move(rendered));
      } else {
        size = *entry->size;
      }
      if (first) {
        first = false;
        auto fraction = std::exchange(state.pending_fraction, std::nullopt);
        if (fraction && fraction->first == top.item_ix) {
          top.offset_in_item = size.height * fraction->second;
          state.scroll_top = top;
        }
      }
      if (element) {
        focus_seen = focus_seen || holds_focus(*entry, window);
        placed.push_back(PlacedItem{std::move(*element), ix, size});
      }
      measured.push_back(ListEntry{size, entry->focus_handle});
      max_width = max_width.max(size.width);
      h += size.height;
    }
  }
  h += padding_bottom;

  // When the items from the scroll top on do not fill the viewport, fill it from above.
  ListOffset layout_top = top;
  if (h - top.offset_in_item < available_height) {
    std::size_t first = first_measured;
    while (h < available_height && first > 0) {
      std::size_t ix = first - 1;
      const ListEntry* entry = entry_at(state.items, ix);
      if (!entry) break;
      auto [element, size] = render_and_measure(render_item, ix, available_width, window, app, laid_out);
      focus_seen = focus_seen || holds_focus(*entry, window);
      measured.push_front(ListEntry{size, entry->focus_handle});
      placed.push_front(PlacedItem{std::move(element), ix, size});
      max_width = max_width.max(size.width);
      h += size.height;
      first = ix;
    }
    first_measured = first;
    if (state.anchor == ListAnchor::Bottom) {
      // Negative when the content is shorter than the viewport: the items sit at the bottom.
      state.scroll_top.reset();
      layout_top = ListOffset{first, h - available_height};
    } else {
      layout_top = ListOffset{first, (h - available_height).max(Pixels{})};
      state.scroll_top = layout_top;
    }
  }

  // Measure the overdraw above the viewport.
  Pixels covered = layout_top.offset_in_item;
  while (covered < state.overdraw && first_measured > 0) {
    std::size_t ix = first_measured - 1;
    const ListEntry* entry = entry_at(state.items, ix);
    if (!entry) break;
    Size<Pixels> size;
    if (entry->size) {
      size = *entry->size;
    } else {
      size = render_and_measure(render_item, ix, available_width, window, app).second;
    }
    measured.push_front(ListEntry{size, entry->focus_handle});
    covered += size.height;
    first_measured = ix;
  }

  // Only the leaves around the measured run are rebuilt.
  {
    ListItems rebuilt;
    {
      auto cursor = state.items.cursor<ListCount>();
      rebuilt = cursor.slice(ListCount{first_measured}, Bias::Right);
      rebuilt.append(ListItems::from_iter(measured));
      cursor.seek_forward(ListCount{first_measured + measured.size()}, Bias::Right);
      rebuilt.append(cursor.suffix());
    }
    state.items = std::move(rebuilt);
  }

  // A focused item stays alive while scrolled out of view.
  if (!focus_seen && state.items.summary().has_focus_handles) {
    if (auto ix = find_focused(state.items.root(), 0, window)) {
      auto [element, size] = render_and_measure(render_item, *ix, available_width, window, app, laid_out);
      placed.push_back(PlacedItem{std::move(element), *ix, size});
    }
  }

  return ItemsLayout{std::move(placed), layout_top, max_width};
}

std::pair<LayoutNodeId, List::RequestLayoutState> List::request_layout(const std::optional<UniqueElementId>&,
                                                                       Window& window, App& app) {
  Style style = Style{}.refined(style_);
  RequestLayoutState laid_out;
  Pixels available_height{};
  Pixels widest{};
  Pixels total{};
  {
    ListState::Borrow state = state_.borrow_mut();
    available_height = state->last_bounds ? state->last_bounds->size.height : state->overdraw;
    Size<Pixels> reference = state->last_bounds ? state->last_bounds->size : Size<Pixels>{};
    Edges<Pixels> padding = resolve_padding(style, reference, window.rem_size());
    // A list of a set width most likely keeps the width it had: its items are laid out at that
    // width and kept for prepaint, which then builds none of them again. Otherwise the items'
    // widest min-content width is what the list needs.
    if (state->last_bounds && !style.size.width.is_auto) laid_out.width = state->last_bounds->size.width;
    ItemsLayout layout = list_layout_pass(*state, laid_out.width, available_height, padding.top, padding.bottom,
                                          render_item_, window, app);
    laid_out.items = std::move(layout.item_layouts);
    widest = layout.max_item_width;
    total = state->total_height();
  }
  LayoutNodeId id = window.request_measured_layout(
      style, [widest, total](Size<std::optional<Pixels>> known, Size<LayoutSpace> available, Window&, App&) {
        Pixels width = known.width ? *known.width : available.width.is_exact() ? available.width.value : widest;
        Pixels height = available.height.is_exact() ? total.min(available.height.value) : total;
        return Size<Pixels>{width, height};
      });
  return {id, std::move(laid_out)};
}

namespace {

// Where the list must start for `request` (window coordinates) to show, given the placed item it
// came from at `item_y`; none when it is already in view.
std::optional<ListOffset> autoscroll_target(const ListStateCore& state, Bounds<Pixels> bounds, Edges<Pixels> padding,
                                            const PlacedItem& item, Pixels item_y, Bounds<Pixels> request,
                                            const ListRenderItem& render_item, Window& window, App& app) {
  if (request.origin.y < bounds.origin.y) return ListOffset{item.index, request.origin.y - item_y};
  if (request.bottom() <= bounds.bottom()) return std::nullopt;
  // Walk back from the item until the items above fill the viewport over the request's bottom.
  Pixels remaining = bounds.size.height - padding.top - padding.bottom - (request.bottom() - item_y);
  std::size_t ix = item.index;
  while (remaining > Pixels{} && ix > 0) {
    --ix;
    const ListEntry* entry = entry_at(state.items, ix);
    if (!entry) break;
    Size<Pixels> size =
        entry->size ? *entry->size : render_and_measure(render_item, ix, bounds.size.width, window, app).second;
    remaining -= size.height;
  }
  return ListOffset{ix, remaining < Pixels{} ? -remaining : Pixels{}};
}

// Lays the items out and prepaints them; with autoscroll on, an item's request to be scrolled
// into view ends the pass with the scroll top to retry from, its records rolled back.
std::variant<ItemsLayout, ListOffset> prepaint_pass(ListStateCore& state, Bounds<Pixels> bounds, Edges<Pixels> padding,
                                                    bool autoscroll, const ListRenderItem& render_item,
                                                    LaidOutItems& laid_out, Window& window, App& app) {
  if (state.measuring == ListMeasuring::MeasureAllPending) {
    state.measuring = ListMeasuring::MeasureAllDone;
    measure_every_item(state, bounds.size.width, render_item, window, app);
  }

  PrepaintMark mark = window.prepaint_index();
  ItemsLayout layout = list_layout_pass(state, bounds.size.width, bounds.size.height, padding.top, padding.bottom,
                                        render_item, window, app, &laid_out);
  if (!(padding.top + padding.bottom < bounds.size.height)) {
    // The padding alone fills the list.
    layout.item_layouts.clear();
    return layout;
  }
  Pixels y = bounds.origin.y + padding.top - layout.scroll_top.offset_in_item;
  for (PlacedItem& item : layout.item_layouts) {
    window.with_content_mask(ContentMask<Pixels>{bounds}, [&] {
      window.with_element_offset(Point<Pixels>{bounds.origin.x, y}, [&] { item.element.prepaint(window, app); });
    });
    std::optional<Bounds<Pixels>> request = window.take_autoscroll_request();
    if (autoscroll && request) {
      if (auto target = autoscroll_target(state, bounds, padding, item, y, *request, render_item, window, app)) {
        window.truncate_prepaint(mark);
        return *target;
      }
    }
    y += item.size.height;
  }
  return layout;
}

}  // namespace

List::PrepaintState List::prepaint(const std::optional<UniqueElementId>&, Bounds<Pixels> bounds,
                                   RequestLayoutState& laid_out, Window& window, App& app) {
  ListState::Borrow state = state_.borrow_mut();
  // The items are prepainted, and painted, under the list's own node.
  DispatchNodeId node = window.next_frame().dispatch_tree.push_node();
  state->reset_pending = false;
  Style style = Style{}.refined(style_);
  // Inserted before the items', so that items on top take the pointer first.
  Hitbox hitbox = window.insert_hitbox(bounds, HitboxBlocking::PassThrough);
  if (!state->last_bounds || state->last_bounds->size.width != bounds.size.width) forget_sizes(*state);
  Edges<Pixels> padding = resolve_padding(style, bounds.size, window.rem_size());

  std::variant<ItemsLayout, ListOffset> pass =
      prepaint_pass(*state, bounds, padding, true, render_item_, laid_out, window, app);
  if (const ListOffset* retry = std::get_if<ListOffset>(&pass)) {
    state->scroll_top = *retry;
    pass = prepaint_pass(*state, bounds, padding, false, render_item_, laid_out, window, app);
    if (const ListOffset* again = std::get_if<ListOffset>(&pass)) {
      vara::panic(fmt::format("list asked for autoscroll again after one retry, to {}", again->debug()));
    }
  }

  state->last_bounds = bounds;
  state->last_padding = padding;
  window.next_frame().dispatch_tree.pop_node();
  return PrepaintState{std::move(std::get<ItemsLayout>(pass)), std::move(hitbox), node};
}

void List::paint(const std::optional<UniqueElementId>&, Bounds<Pixels> bounds, RequestLayoutState&,
                 PrepaintState& prepainted, Window& window, App& app) {
  window.next_frame().dispatch_tree.set_active_node(prepainted.node);
  window.with_content_mask(ContentMask<Pixels>{bounds}, [&] {
    for (PlacedItem& item : prepainted.layout.item_layouts) item.element.paint(window, app);
  });
  if (!prepainted.hitbox) return;
  Pixels line_height = window.text_style().line_height_in_pixels(window.rem_size());
  // The captured top moves with every event handled, so that events between two frames add up.
  window.on_mouse_event([hitbox = *prepainted.hitbox, view = window.current_view(), list = state_,
                         captured_top = prepainted.layout.scroll_top, height = bounds.size.height, line_height](
                            const InputEventRef& event, ListenerPhase phase, Window& window, App& app) mutable {
    const ScrollWheelEvent* wheel = event.get<ScrollWheelEvent>();
    if (phase != ListenerPhase::Bubble || !wheel) return;
    Point<Pixels> delta = wheel->delta.to_pixels(line_height);
    if (!hitbox.id.should_handle_scroll(delta, window)) return;
    if (std::optional<ListOffset> now = scroll_list_by(list, captured_top, delta.y, height, window, app)) {
      captured_top = *now;
      app.notify(view);
    }
  });
}

}  // namespace dore
