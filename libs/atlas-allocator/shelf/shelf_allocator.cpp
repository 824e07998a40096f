/*
 * Places rectangles on horizontal shelves and keeps two indexes over them, one of shelves in use
 * and one of empty shelves. allocate picks a gap, takes its left end and records a slot;
 * deallocate uses that slot to return the span and, when the shelf's last rectangle goes, merges
 * the shelf with empty neighbours. The indexes are keyed by shelf height, so an entry must be
 * taken out before a height changes.
 */
#include "atlas-allocator/shelf/shelf_allocator.h"

#include <algorithm>
#include <limits>

namespace atlas_allocator {

namespace {

// Needs a value of at least 0 and a positive step: 30 with step 4 gives 33 / 4 * 4 = 32.
std::int32_t round_up(std::int32_t value, std::int32_t step) { return (value + step - 1) / step * step; }

}  // namespace

// A side of zero or less leaves no shelf at all, so every request is refused.
ShelfAllocator::ShelfAllocator(std::int32_t width, std::int32_t height)
    : width_(std::max(width, 0)), height_(std::max(height, 0)) {
  if (width_ > 0 && height_ > 0) {
    shelves_.emplace(0, Shelf{height_, {{0, width_}}, 0});
    empty_shelves_.insert({height_, 0});
  }
}

// Steps grow with the height: 30 becomes 32, 100 becomes 112 and 300 becomes 320.
std::int32_t ShelfAllocator::bucket_height(std::int32_t height) {
  if (height <= 64) return round_up(height, 4);
  if (height <= 256) return round_up(height, 16);
  return round_up(height, 64);
}

std::optional<Allocation> ShelfAllocator::allocate(std::int32_t width, std::int32_t height) {
  if (width <= 0 || height <= 0 || width >= kMaxSide || height >= kMaxSide) return std::nullopt;
  if (width > width_ || height > height_) return std::nullopt;
  std::int32_t shelf_height = bucket_height(height);
  // Rounding may overshoot the area: in one 100 high, a request of 98 rounds to 112 and falls back
  // to 98.
  if (shelf_height > height_) shelf_height = height;

  // The tightest gap among the shelves of the bucket's height; failing that, a fresh shelf cut
  // from the smallest empty one that is high enough; failing that, the taller shelf with room
  // that wastes least.
  auto chosen = shelves_.end();
  std::size_t chosen_gap = 0;
  std::int64_t chosen_waste = std::numeric_limits<std::int64_t>::max();
  auto consider = [&](auto it, bool exact) {
    const Shelf& shelf = it->second;
    if (shelf.live == 0 || shelf.height < height || (exact && shelf.height != shelf_height)) return;
    for (std::size_t i = 0; i < shelf.gaps.size(); ++i) {
      if (shelf.gaps[i].width < width) continue;
      std::int64_t waste = shelf.gaps[i].width - width;
      // Slack in a gap is always below width_, so one unit of extra height outweighs it and the
      // lowest sufficient shelf wins; the product can exceed 32 bits.
      if (!exact) waste += std::int64_t{shelf.height - height} * width_;
      if (waste < chosen_waste) {
        chosen = it;
        chosen_gap = i;
        chosen_waste = waste;
      }
    }
  };
  constexpr std::int32_t kLowest = std::numeric_limits<std::int32_t>::min();
  if (auto same = live_shelves_.find(shelf_height); same != live_shelves_.end()) {
    for (Shelves::iterator shelf : same->second) consider(shelf, true);
  }
  if (chosen == shelves_.end()) {
    // The lowest of the smallest empty shelves that are high enough.
    auto empty = empty_shelves_.lower_bound({height, kLowest});
    if (empty != empty_shelves_.end()) {
      // Copied out, since the split may erase the entry that empty points to.
      std::int32_t y = empty->second;
      // The search asked only for the request's own height, so the shelf may be lower than the
      // bucket, such as 31 high for a request of 30 whose bucket is 32. It is then used uncut.
      split_empty_shelf(y, std::min(shelf_height, empty->first));
      chosen = shelves_.find(y);
      chosen_gap = 0;
    }
  }
  if (chosen == shelves_.end()) {
    for (auto it = shelves_.begin(); it != shelves_.end(); ++it) consider(it, false);
  }
  if (chosen == shelves_.end()) return std::nullopt;

  Shelf& shelf = chosen->second;
  Gap& gap = shelf.gaps[chosen_gap];
  std::int32_t x = gap.x;
  gap.x += width;
  gap.width -= width;
  if (gap.width == 0) shelf.gaps.erase(shelf.gaps.begin() + static_cast<std::ptrdiff_t>(chosen_gap));
  // Still the count from before this request: zero means the shelf must move from the empty index
  // to the live one.
  if (shelf.live == 0) {
    empty_shelves_.erase({shelf.height, chosen->first});
    add_live(chosen);
  }
  ++shelf.live;
  ++live_;

  std::uint32_t id = new_slot();
  slots_[id] = {true, x, width, chosen->first};
  return Allocation{id, x, chosen->first};
}

void ShelfAllocator::deallocate(std::uint32_t id) {
  if (id >= slots_.size() || !slots_[id].live) return;
  Slot slot = slots_[id];
  slots_[id].live = false;
  free_slots_.push_back(id);
  --live_;

  auto it = shelves_.find(slot.shelf_y);
  Shelf& shelf = it->second;
  auto next = std::lower_bound(shelf.gaps.begin(), shelf.gaps.end(), slot.x,
                               [](const Gap& gap, std::int32_t x) { return gap.x < x; });
  Gap freed{slot.x, slot.width};
  // Joining right first and then left turns three spans into one: with gaps 0..10 and 30..50,
  // freeing 10..30 leaves the single gap 0..50.
  if (next != shelf.gaps.end() && next->x == freed.x + freed.width) {
    freed.width += next->width;
    next = shelf.gaps.erase(next);
  }
  if (next != shelf.gaps.begin()) {
    auto previous = std::prev(next);
    if (previous->x + previous->width == freed.x) {
      previous->width += freed.width;
      freed.width = 0;
    }
  }
  if (freed.width > 0) shelf.gaps.insert(next, freed);
  if (--shelf.live == 0) {
    // Must precede the merge, which changes heights used as keys and may erase the shelf this
    // iterator names.
    remove_live(it);
    empty_shelves_.insert({shelf.height, it->first});
    merge_empty_neighbours(it);
  }
}

void ShelfAllocator::add_live(Shelves::iterator shelf) {
  std::vector<Shelves::iterator>& same = live_shelves_[shelf->second.height];
  auto at = std::lower_bound(same.begin(), same.end(), shelf->first,
                             [](Shelves::iterator s, std::int32_t y) { return s->first < y; });
  same.insert(at, shelf);
}

void ShelfAllocator::remove_live(Shelves::iterator shelf) {
  auto same = live_shelves_.find(shelf->second.height);
  if (same == live_shelves_.end()) return;
  std::erase(same->second, shelf);
  if (same->second.empty()) live_shelves_.erase(same);
}

void ShelfAllocator::split_empty_shelf(std::int32_t y, std::int32_t height) {
  Shelf& shelf = shelves_.at(y);
  if (shelf.height <= height) return;
  empty_shelves_.erase({shelf.height, y});
  empty_shelves_.insert({height, y});
  // A 256 high shelf at y 0 cut to 32 leaves 224 at y 32.
  empty_shelves_.insert({shelf.height - height, y + height});
  shelves_.emplace(y + height, Shelf{shelf.height - height, {{0, width_}}, 0});
  shelf.height = height;
}

void ShelfAllocator::merge_empty_neighbours(Shelves::iterator shelf) {
  // Both are empty: the upper one takes the lower one's height.
  auto absorb = [&](Shelves::iterator upper, Shelves::iterator lower) {
    empty_shelves_.erase({upper->second.height, upper->first});
    empty_shelves_.erase({lower->second.height, lower->first});
    upper->second.height += lower->second.height;
    empty_shelves_.insert({upper->second.height, upper->first});
    shelves_.erase(lower);
  };
  for (auto next = std::next(shelf); next != shelves_.end() && next->second.live == 0; next = std::next(shelf)) {
    absorb(shelf, next);
  }
  while (shelf != shelves_.begin()) {
    auto previous = std::prev(shelf);
    if (previous->second.live != 0) break;
    absorb(previous, shelf);
    // The shelf just absorbed is gone from the map, so the walk goes on from the one that took it
    // in.
    shelf = previous;
  }
}

std::uint32_t ShelfAllocator::new_slot() {
  if (!free_slots_.empty()) {
    std::uint32_t id = free_slots_.back();
    free_slots_.pop_back();
    return id;
  }
  slots_.emplace_back();
  return static_cast<std::uint32_t>(slots_.size() - 1);
}

}  // namespace atlas_allocator
