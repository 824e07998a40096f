// ShelfAllocator: packs rectangles into a fixed area for a texture atlas. The area is cut into
// horizontal shelves whose heights come from a few buckets, so rectangles of similar height share
// a shelf; a shelf keeps its free horizontal gaps, and a freed rectangle goes back to its gap.
// Shelves that become empty merge with their empty neighbours and can be cut again for any
// height, so freeing everything gives back the whole area.
//
// Guarantees: allocations never overlap and lie inside the area; an allocation id stays valid
// until it is deallocated and may be reused afterwards. Not thread-safe.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace atlas_allocator {

struct Allocation {
  std::uint32_t id = 0;
  std::int32_t x = 0;
  std::int32_t y = 0;
};

class ShelfAllocator {
 public:
  // The largest side any allocation may have: requests of this size or more are refused.
  static constexpr std::int32_t kMaxSide = 65536;

  ShelfAllocator(std::int32_t width, std::int32_t height);

  // Room for a rectangle of the size, or none when it does not fit or a side is not in
  // 1 .. kMaxSide - 1.
  std::optional<Allocation> allocate(std::int32_t width, std::int32_t height);
  // Gives the rectangle of a live allocation back; an unknown id is ignored.
  void deallocate(std::uint32_t id);

  std::int32_t width() const { return width_; }
  std::int32_t height() const { return height_; }
  std::size_t allocation_count() const { return live_; }
  bool is_empty() const { return live_ == 0; }

  // The height of the shelf a rectangle of this height goes to.
  static std::int32_t bucket_height(std::int32_t height);

 private:
  struct Gap {
    std::int32_t x = 0;
    std::int32_t width = 0;
  };
  struct Shelf {
    std::int32_t height = 0;
    std::vector<Gap> gaps;  // sorted by x, never adjacent
    std::size_t live = 0;
  };
  struct Slot {
    bool live = false;
    std::int32_t x = 0;
    std::int32_t width = 0;
    std::int32_t shelf_y = 0;
  };

  using Shelves = std::map<std::int32_t, Shelf>;

  // The empty shelf at `y` made exactly `height` high; the rest becomes an empty shelf below it.
  void split_empty_shelf(std::int32_t y, std::int32_t height);
  void merge_empty_neighbours(Shelves::iterator shelf);
  std::uint32_t new_slot();

  std::int32_t width_;
  std::int32_t height_;
  Shelves shelves_;  // by y; they tile the whole height
  // The shelves holding allocations by height (each height's in order of y), and (height, y)
  // of the empty ones, so that a request looks at the shelves of its height and at the smallest
  // empty shelf, not at every shelf. A shelf is erased only while empty.
  std::map<std::int32_t, std::vector<Shelves::iterator>> live_shelves_;
  std::set<std::pair<std::int32_t, std::int32_t>> empty_shelves_;
  void add_live(Shelves::iterator shelf);
  void remove_live(Shelves::iterator shelf);
  std::vector<Slot> slots_;
  std::vector<std::uint32_t> free_slots_;
  std::size_t live_ = 0;
};

}  // namespace atlas_allocator
