// Fuzzes allocation and freeing: each input byte pair is an operation. After every operation the
// live rectangles must lie inside the area without overlapping, and freeing all of them must give
// the whole area back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "atlas-allocator/shelf/shelf_allocator.h"

namespace {

constexpr std::int32_t kSide = 128;

struct Placed {
  atlas_allocator::Allocation allocation;
  std::int32_t width;
  std::int32_t height;
};

void check(const std::vector<Placed>& placed) {
  static std::vector<std::uint8_t> covered;
  covered.assign(kSide * kSide, 0);
  for (const Placed& p : placed) {
    if (p.allocation.x < 0 || p.allocation.y < 0 || p.allocation.x + p.width > kSide ||
        p.allocation.y + p.height > kSide) {
      std::abort();
    }
    for (std::int32_t y = p.allocation.y; y < p.allocation.y + p.height; ++y) {
      for (std::int32_t x = p.allocation.x; x < p.allocation.x + p.width; ++x) {
        if (covered[y * kSide + x]++ != 0) std::abort();
      }
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  atlas_allocator::ShelfAllocator allocator(kSide, kSide);
  std::vector<Placed> placed;
  for (std::size_t i = 0; i + 1 < size; i += 2) {
    if (data[i] & 0x80) {
      if (placed.empty()) continue;
      std::size_t victim = data[i + 1] % placed.size();
      allocator.deallocate(placed[victim].allocation.id);
      placed.erase(placed.begin() + static_cast<std::ptrdiff_t>(victim));
    } else {
      std::int32_t w = (data[i] & 0x7F) + 1 - 8;  // a few invalid sizes too
      std::int32_t h = data[i + 1] / 2 + 1 - 4;
      if (auto allocation = allocator.allocate(w, h)) {
        if (w <= 0 || h <= 0) std::abort();
        placed.push_back({*allocation, w, h});
      }
    }
    check(placed);
    if (allocator.allocation_count() != placed.size()) std::abort();
  }
  for (const Placed& p : placed) allocator.deallocate(p.allocation.id);
  if (!allocator.is_empty() || !allocator.allocate(kSide, kSide)) std::abort();
  return 0;
}
