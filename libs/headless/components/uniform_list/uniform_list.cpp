/*
 * Lays out and draws a scrolling list by building a sample row for its size and then the rows in
 * sight. request_layout and prepaint each measure the sample; prepaint then settles the scroll
 * offset, turns it into a range of slots and places the rows for them. The rows and decorations
 * reach paint through PrepaintState. visible_range and scroll_to_item_offset hold the arithmetic
 * and touch neither window nor list.
 */
#include "headless/components/uniform_list/uniform_list.h"

#include <algorithm>
#include <cmath>

#include "dore/window/window.h"
#include "headless/components/xhelper/saturating.h"
#include "vara/panic/panic.h"
#include "xlog/log/log.h"

namespace headless::uniform_list {
namespace {

constexpr const char* kTarget = "headless::components::uniform_list::uniform_list";

using dore::LayoutSpace;
using dore::Pixels;

// The area inside border and padding, with relative padding resolved against the full bounds.
// Bounds of 100 by 60 at (10, 10) with border 1 and padding 4 give 90 by 50 at (15, 15).
dore::Bounds<Pixels> padded_bounds(const dore::Style& style, dore::Bounds<Pixels> bounds, Pixels rem_size) {
  dore::Edges<Pixels> border = style.border_widths.to_pixels(rem_size);
  dore::Size<dore::FixedLength> reference{dore::FixedLength::pixels(bounds.size.width.value),
                                          dore::FixedLength::pixels(bounds.size.height.value)};
  dore::Edges<Pixels> padding = style.padding.to_pixels_relative(reference, rem_size);
  return {{bounds.origin.x + border.left + padding.left, bounds.origin.y + border.top + padding.top},
          {bounds.size.width - border.left - border.right - padding.left - padding.right,
           bounds.size.height - border.top - border.bottom - padding.top - padding.bottom}};
}

}  // namespace

std::pair<std::size_t, std::size_t> visible_range(float y, float padding_top, float viewport, float row_height,
                                                  std::size_t count) {
  // Without a row height every row would be visible at once: nothing is rendered instead.
  if (count == 0 || !(row_height > 0.0f)) return {0, 0};
  // Rounding down here and up below keeps rows that are partly in sight: y -50, no padding,
  // viewport 100 and rows of 20 give 2.5 and 7.5, so slots 2 to 7. Top padding lowers the first
  // slot because rows still show through it.
  std::size_t first = saturating_index(std::floor(-(padding_top + y) / row_height));
  std::size_t last = saturating_index(std::ceil((viewport - y) / row_height));
  last = std::min(last, count);
  // An offset beyond the last row gives an empty range, not an inverted one: 3 rows of 20 at y
  // -100 yield {3, 3}.
  return {std::min(first, last), last};
}

std::optional<float> scroll_to_item_offset(const ScrollToItemRequest& request, std::size_t item_count, bool y_flipped,
                                           float y, float h, float viewport, float content_height) {
  std::size_t index = request.item_index;
  // A flipped list shows item 2 of 10 in slot 7. An index out of range goes to slot 0, since the
  // unsigned subtraction would wrap.
  if (y_flipped) index = item_count == 0 || index >= item_count ? 0 : item_count - 1 - index;
  float top = static_cast<float>(index) * h;
  float bottom = top + h;
  float margin = static_cast<float>(request.offset) * h;
  // Never negative, as std::clamp below needs its upper limit to be at least 0.
  float max = std::max(content_height - viewport, 0.0f);
  float scrolled = -y;
  bool above = top < margin + scrolled;
  bool below = bottom > viewport + scrolled;
  std::optional<float> target;
  // Nearest moves only as far as needed and ignores strict. For slot 10 with rows of 20, viewport
  // 100 and y 0, the bottom edge is 220, so the target is 120. An item that sticks out at both
  // ends is aligned by its top.
  if (request.strategy == ScrollStrategy::Nearest) {
    if (above) target = top - margin;
    if (!above && below) target = bottom - viewport;
  } else if (request.strict || above || below) {
    switch (request.strategy) {
      case ScrollStrategy::Top: target = top - margin; break;
      // Centres the item in the space left below the margin rows: top 200, rows of 20, viewport
      // 100 and margin 20 give 210 - 60 = 150.
      case ScrollStrategy::Center: target = top + h * 0.5f - ((viewport - margin) * 0.5f + margin); break;
      case ScrollStrategy::Bottom: target = bottom - viewport; break;
      case ScrollStrategy::Nearest: break;
    }
  }
  if (!target) return std::nullopt;
  // Adding 0.0f turns the -0.0 from negating a zero target into plain 0.
  return -std::clamp(*target, 0.0f, max) + 0.0f;
}

UniformList::UniformList(dore::ElementId id, std::size_t item_count, RenderItems render)
    : render_(std::move(render)), item_count_(item_count) {
  interactivity.element_id = std::move(id);
  dore::StyleRefinement& base = interactivity.styles.base_style;
  base.overflow = {dore::Overflow::Scroll, dore::Overflow::Scroll};
  base.size.width = dore::Length::fraction_of(1.0f);
  base.size.height = dore::Length::fraction_of(1.0f);
}

// Calls the render function for one row, with the index held inside the list. This comes on top of
// the call for the visible rows, so the function must cope with several calls a frame. No items or
// no returned row gives size zero, and then prepaint builds no rows.
dore::Size<Pixels> UniformList::measure_row(dore::Window& window, dore::App& app) {
  if (item_count_ == 0) return {};
  std::size_t index = std::min(item_to_measure_index_, item_count_ - 1);
  std::vector<dore::AnyElement> rows = render_(index, index + 1, window, app);
  if (rows.empty()) return {};
  return rows.front().measure({LayoutSpace::min_content(), LayoutSpace::min_content()}, window, app);
}

std::pair<dore::LayoutNodeId, UniformList::RequestLayoutState> UniformList::request_layout(
    const std::optional<dore::UniqueElementId>& id, dore::Window& window, dore::App& app) {
  dore::Size<Pixels> row = measure_row(window, app);
  dore::LayoutNodeId node = interactivity.request_layout(
      id, window, app,
      [&](const dore::Style& style) {
        if (sizing_ == UniformListSizing::FromStyle) return window.request_layout(style, {});
        std::size_t count = item_count_;
        return window.request_measured_layout(
            style,
            [row, count](dore::Size<std::optional<Pixels>> known, dore::Size<LayoutSpace> available, dore::Window&,
                         dore::App&) -> dore::LayoutMeasurement {
              Pixels width = known.width                  ? *known.width
                             : available.width.is_exact() ? available.width.value
                                                          : row.width;
              Pixels height{static_cast<float>(count) * row.height.value};
              // 100 rows of 20 ask for 2000, but take 300 if exactly that is available.
              if (available.height.is_exact()) height = std::min(height, available.height.value);
              return dore::Size<Pixels>{width, height};
            });
      },
      true);
  return {node, {}};
}

UniformList::PrepaintState UniformList::prepaint(const std::optional<dore::UniqueElementId>& id,
                                                 dore::Bounds<Pixels> bounds, RequestLayoutState&, dore::Window& window,
                                                 dore::App& app) {
  PrepaintState state;
  state.clip = bounds;
  dore::Style style = interactivity.compute_style(std::nullopt, nullptr, window, app);
  dore::Bounds<Pixels> padded = padded_bounds(style, bounds, window.rem_size());
  dore::Size<Pixels> row = measure_row(window, app);
  float h = row.height.value;
  float content_height = static_cast<float>(item_count_) * h;
  float content_width = width_rule_ == UniformListWidth::ItemWidth ? std::max(padded.size.width.value, row.width.value)
                                                                   : padded.size.width.value;
  interactivity.content_size = {Pixels{content_width}, Pixels{content_height}};
  std::optional<ScrollToItemRequest> request;
  // Set by with_scroll_handle but not by track_scroll. The exchange empties the pending request,
  // so it is served at most once and does not hold back later scrolling.
  if (scroll_handle_) {
    UniformListScrollState& shared = scroll_handle_->state();
    shared.last_item_size = std::pair{padded.size, interactivity.content_size};
    request = std::exchange(shared.pending, std::nullopt);
  }
  XLOG_DEBUG(kTarget, "row_height={}", h);

  state.hitbox = interactivity.prepaint(
      id, bounds, window, app,
      [&](const dore::Style& style, dore::Point<Pixels> offset, const std::optional<dore::Hitbox>&) {
        if (item_count_ == 0) return;
        std::shared_ptr<dore::Point<Pixels>> cell = interactivity.scroll_offset;
        // Updates the local offset and the shared cell together, so the rows are placed by the
        // same offset that the next reader of the cell sees.
        auto write = [&](dore::Point<Pixels> value) {
          offset = value;
          if (cell) *cell = value;
        };
        float viewport = padded.size.height.value;
        if (offset.y.value != 0.0f && offset.y.value < viewport - content_height) {
          write({offset.x, Pixels{viewport - content_height}});
        }
        dore::Size<dore::FixedLength> reference{dore::FixedLength::pixels(bounds.size.width.value),
                                                dore::FixedLength::pixels(bounds.size.height.value)};
        dore::Edges<Pixels> padding = style.padding.to_pixels_relative(reference, window.rem_size());
        if (width_rule_ == UniformListWidth::ItemWidth && offset.x.value != 0.0f &&
            padded.size.width.value >= padding.left.value + content_width + padding.right.value) {
          write({Pixels{0}, offset.y});
        }
        // Must come before visible_range, so that the rows built are those at the new offset.
        if (request) {
          bool flipped = scroll_handle_ && scroll_handle_->state().y_flipped;
          if (std::optional<float> y =
                  scroll_to_item_offset(*request, item_count_, flipped, offset.y.value, h, viewport, content_height)) {
            write({offset.x, Pixels{*y}});
          }
        }
        const std::pair<std::size_t, std::size_t> range =
            visible_range(offset.y.value, padding.top.value, viewport, h, item_count_);
        const std::size_t first = range.first;
        const std::size_t last = range.second;
        XLOG_DEBUG(kTarget, "visible_range={}..{}", first, last);
        if (first < last) {
          bool flipped = scroll_handle_ && scroll_handle_->state().y_flipped;
          // Slots 2 to 4 of 10 hold items 7, 6 and 5: items [5, 8) are rendered and then reversed.
          // This must match the mapping in scroll_to_item_offset.
          if (flipped) {
            state.rows = render_(item_count_ - last, item_count_ - first, window, app);
            std::reverse(state.rows.begin(), state.rows.end());
          } else {
            state.rows = render_(first, last, window, app);
          }
        }
        float width = padded.size.width.value;
        // Scrolled by -30 in a 200 wide area, a row is made 230 wide so that its right edge still
        // reaches the area's edge.
        if (width_rule_ == UniformListWidth::ItemWidth) width += std::fabs(offset.x.value);
        window.with_content_mask(dore::ContentMask<Pixels>{bounds, bounds, {}, 0}, [&] {
          for (std::size_t k = 0; k < state.rows.size(); ++k) {
            // rows[0] belongs to slot first, not slot 0, hence first + k.
            dore::Point<Pixels> at{padded.origin.x + offset.x,
                                   padded.origin.y + offset.y + Pixels{static_cast<float>(first + k) * h}};
            state.rows[k].prepaint_at_origin(at, {LayoutSpace::exact(Pixels{width}), LayoutSpace::exact(Pixels{h})},
                                             window, app);
          }
          // first and last are slots, so in a flipped list they are not item indices. The bounds'
          // origin moves with the scroll offset.
          DecorationContext context{first, last, {padded.origin + offset, padded.size}, offset, Pixels{h}, item_count_};
          for (const UniformListDecoration& decoration : decorations_) {
            dore::AnyElement element = decoration(context, window, app);
            element.prepaint_at_origin(padded.origin + offset,
                                       {LayoutSpace::exact(padded.size.width), LayoutSpace::exact(padded.size.height)},
                                       window, app);
            state.decorations.push_back(std::move(element));
          }
        });
      });
  return state;
}

void UniformList::paint(const std::optional<dore::UniqueElementId>& id, dore::Bounds<Pixels> bounds,
                        RequestLayoutState&, PrepaintState& state, dore::Window& window, dore::App& app) {
  interactivity.paint(id, bounds, state.hitbox, window, app, [&] {
    // The mask set during prepaint has ended, so the saved clip is applied again. Decorations are
    // painted after the rows and so lie on top.
    window.with_content_mask(dore::ContentMask<Pixels>{state.clip, state.clip, {}, 0}, [&] {
      for (dore::AnyElement& row : state.rows) row.paint(window, app);
      for (dore::AnyElement& decoration : state.decorations) decoration.paint(window, app);
    });
  });
}

}  // namespace headless::uniform_list
