// UniformList: a long list whose rows share one height. Every frame it measures one row, derives
// the visible index range from the scroll offset, asks the render function for exactly those
// rows and places them; nothing out of sight is built. It scrolls as a stateful div with overflow
// Scroll on both axes; a UniformListScrollHandle shares its offset with scrollbars and can ask
// for a row to be brought into view.
//
// Offsets follow the framework: (0, 0) at the start, negative towards the end. A row height of 0
// renders no rows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "dore/element/drawable.h"
#include "dore/interactivity/interactivity.h"
#include "dore/scroll/scroll_handle.h"

namespace headless::uniform_list {

enum class ScrollStrategy : std::uint8_t { Top = 0, Center = 1, Bottom = 2, Nearest = 3 };
enum class UniformListSizing : std::uint8_t { Measured = 0, FromStyle = 1 };
enum class UniformListWidth : std::uint8_t { FitList = 0, ItemWidth = 1 };

struct ScrollToItemRequest {
  std::size_t item_index = 0;
  std::size_t offset = 0;  // rows kept above the item
  ScrollStrategy strategy = ScrollStrategy::Top;
  bool strict = false;
};

struct UniformListScrollState {
  std::optional<ScrollToItemRequest> pending;
  dore::ScrollHandle base;
  // (padded width, padded height), (content width, content height) at the last prepaint.
  std::optional<std::pair<dore::Size<dore::Pixels>, dore::Size<dore::Pixels>>> last_item_size;
  bool y_flipped = false;
};

class UniformListScrollHandle {
 public:
  UniformListScrollHandle() : state_(std::make_shared<UniformListScrollState>()) {}

  UniformListScrollState& state() const { return *state_; }
  // Copies share the offset, bounds and limits.
  dore::ScrollHandle base() const { return state_->base; }
  // Consumed at the next prepaint of a list that holds this handle.
  void scroll_to_item(std::size_t index, ScrollStrategy strategy, bool strict = false, std::size_t offset = 0) {
    state_->pending = ScrollToItemRequest{index, offset, strategy, strict};
  }
  void set_y_flipped(bool flipped) { state_->y_flipped = flipped; }
  bool operator==(const UniformListScrollHandle&) const = default;

 private:
  std::shared_ptr<UniformListScrollState> state_;
};

// What a decoration draws over the rows.
struct DecorationContext {
  std::size_t first = 0;
  std::size_t last = 0;
  dore::Bounds<dore::Pixels> bounds;
  dore::Point<dore::Pixels> offset;
  dore::Pixels row_height;
  std::size_t item_count = 0;
};
using UniformListDecoration = std::function<dore::AnyElement(const DecorationContext&, dore::Window&, dore::App&)>;

class UniformList {
 public:
  using RenderItems =
      std::function<std::vector<dore::AnyElement>(std::size_t start, std::size_t end, dore::Window&, dore::App&)>;
  struct PrepaintState {
    std::optional<dore::Hitbox> hitbox;
    std::vector<dore::AnyElement> rows;
    std::vector<dore::AnyElement> decorations;
    dore::Bounds<dore::Pixels> clip;
  };
  using RequestLayoutState = std::monostate;

  // Overflow Scroll on both axes, 100% wide and high.
  UniformList(dore::ElementId id, std::size_t item_count, RenderItems render);

  UniformList&& sizing(UniformListSizing value) && {
    sizing_ = value;
    return std::move(*this);
  }
  UniformList&& width_rule(UniformListWidth value) && {
    width_rule_ = value;
    return std::move(*this);
  }
  UniformList&& item_to_measure_index(std::size_t index) && {
    item_to_measure_index_ = index;
    return std::move(*this);
  }
  UniformList&& decoration(UniformListDecoration decoration) && {
    decorations_.push_back(std::move(decoration));
    return std::move(*this);
  }
  // Shares the offset, bounds and limits through the handle's base handle.
  UniformList&& track_scroll(const UniformListScrollHandle& handle) && {
    interactivity.scroll_handle = handle.base();
    return std::move(*this);
  }
  // Tracks the handle and also serves its requests.
  UniformList&& with_scroll_handle(UniformListScrollHandle handle) && {
    interactivity.scroll_handle = handle.base();
    scroll_handle_ = std::move(handle);
    return std::move(*this);
  }
  dore::StyleRefinement& style() { return interactivity.styles.base_style; }

  dore::Interactivity interactivity;

  std::optional<dore::ElementId> id() const { return interactivity.element_id; }
  std::pair<dore::LayoutNodeId, RequestLayoutState> request_layout(const std::optional<dore::UniqueElementId>& id,
                                                                   dore::Window& window, dore::App& app);
  PrepaintState prepaint(const std::optional<dore::UniqueElementId>& id, dore::Bounds<dore::Pixels> bounds,
                         RequestLayoutState&, dore::Window& window, dore::App& app);
  void paint(const std::optional<dore::UniqueElementId>& id, dore::Bounds<dore::Pixels> bounds, RequestLayoutState&,
             PrepaintState& state, dore::Window& window, dore::App& app);

 private:
  dore::Size<dore::Pixels> measure_row(dore::Window& window, dore::App& app);

  RenderItems render_;
  std::size_t item_count_;
  std::size_t item_to_measure_index_ = 0;
  std::optional<UniformListScrollHandle> scroll_handle_;
  UniformListSizing sizing_ = UniformListSizing::FromStyle;
  UniformListWidth width_rule_ = UniformListWidth::FitList;
  std::vector<UniformListDecoration> decorations_;
};

// The rows of a list at scroll offset `y` (0 or negative): [first, last), last at most `count`.
std::pair<std::size_t, std::size_t> visible_range(float y, float padding_top, float viewport, float row_height,
                                                  std::size_t count);

// The offset y that brings the requested row into view, or none when it stays.
std::optional<float> scroll_to_item_offset(const ScrollToItemRequest& request, std::size_t item_count, bool y_flipped,
                                           float y, float row_height, float viewport, float content_height);

}  // namespace headless::uniform_list
