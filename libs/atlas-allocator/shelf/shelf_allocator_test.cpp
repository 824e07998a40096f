/*
 * Checks the allocator through its public calls alone: refusals, shelf sharing, a long random run
 * and the reuse of freed space. The random run keeps its own list of live rectangles and paints
 * them onto a pixel grid, so an overlap shows without a look at the shelves.
 */
#include "atlas-allocator/shelf/shelf_allocator.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace atlas_allocator {
namespace {

struct Placed {
  Allocation allocation;
  std::int32_t width;
  std::int32_t height;
};

// Marks every pixel of the placed rectangles; fails on a pixel covered twice or outside.
void expect_disjoint_inside(const ShelfAllocator& allocator, const std::vector<Placed>& placed) {
  std::vector<std::uint8_t> covered(static_cast<std::size_t>(allocator.width()) * allocator.height());
  for (const Placed& p : placed) {
    // Asserted before the painting, since a coordinate outside the area would index past covered.
    ASSERT_GE(p.allocation.x, 0);
    ASSERT_GE(p.allocation.y, 0);
    ASSERT_LE(p.allocation.x + p.width, allocator.width());
    ASSERT_LE(p.allocation.y + p.height, allocator.height());
    for (std::int32_t y = p.allocation.y; y < p.allocation.y + p.height; ++y) {
      for (std::int32_t x = p.allocation.x; x < p.allocation.x + p.width; ++x) {
        auto& pixel = covered[static_cast<std::size_t>(y) * allocator.width() + x];
        ASSERT_EQ(pixel, 0) << "pixel " << x << "," << y << " covered twice";
        pixel = 1;
      }
    }
  }
}

TEST(ShelfAllocator, RefusesEmptyOversizedAndOutOfRangeSides) {
  ShelfAllocator allocator(1024, 1024);
  const std::pair<std::int32_t, std::int32_t> refused[] = {{0, 10},    {10, 0},     {-3, 10},   {1025, 10},
                                                           {10, 1025}, {65536, 10}, {10, 65536}};
  for (auto [w, h] : refused) EXPECT_FALSE(allocator.allocate(w, h)) << w << "x" << h;
  EXPECT_TRUE(allocator.is_empty());
  // The refusals must leave the area untouched, or the full size would no longer fit.
  EXPECT_TRUE(allocator.allocate(1024, 1024));
}

TEST(ShelfAllocator, SimilarHeightsShareAShelf) {
  ShelfAllocator allocator(1024, 1024);
  // 30 and 29 both round up to a shelf 32 high, while 100 needs one of 112 and opens it at y 32.
  auto a = allocator.allocate(20, 30);
  auto b = allocator.allocate(10, 29);
  auto c = allocator.allocate(10, 100);
  ASSERT_TRUE(a && b && c);
  EXPECT_EQ(a->y, b->y);
  EXPECT_EQ(b->x, 20);
  EXPECT_NE(c->y, a->y);
}

TEST(ShelfAllocator, RandomAllocationsNeverOverlapAndFreeingAllGivesTheAreaBack) {
  // The fixed seed makes each run repeat the same sequence.
  std::mt19937 random(7);
  ShelfAllocator allocator(256, 256);
  std::vector<Placed> placed;
  for (int round = 0; round < 2000; ++round) {
    if (!placed.empty() && random() % 3 == 0) {
      std::size_t victim = random() % placed.size();
      allocator.deallocate(placed[victim].allocation.id);
      placed.erase(placed.begin() + static_cast<std::ptrdiff_t>(victim));
      continue;
    }
    std::int32_t w = 1 + static_cast<std::int32_t>(random() % 40);
    std::int32_t h = 1 + static_cast<std::int32_t>(random() % 40);
    if (auto allocation = allocator.allocate(w, h)) placed.push_back({*allocation, w, h});
  }
  ASSERT_FALSE(placed.empty());
  expect_disjoint_inside(allocator, placed);
  EXPECT_EQ(allocator.allocation_count(), placed.size());

  EXPECT_FALSE(allocator.allocate(256, 256));
  for (const Placed& p : placed) allocator.deallocate(p.allocation.id);
  EXPECT_TRUE(allocator.is_empty());
  // Fits only if the freed shelves have merged back into one, 256 high, with a single full-width
  // gap.
  auto whole = allocator.allocate(256, 256);
  ASSERT_TRUE(whole);
  EXPECT_EQ(whole->x, 0);
  EXPECT_EQ(whole->y, 0);
}

TEST(ShelfAllocator, AFreedRectangleIsReusedAndUnknownIdsAreIgnored) {
  ShelfAllocator allocator(64, 16);
  auto a = allocator.allocate(32, 16);
  auto b = allocator.allocate(32, 16);
  ASSERT_TRUE(a && b);
  EXPECT_FALSE(allocator.allocate(1, 1));
  allocator.deallocate(a->id);
  // The slot is already marked dead, and 999 lies past the slots in use, so the count drops once
  // only.
  allocator.deallocate(a->id);
  allocator.deallocate(999);
  EXPECT_EQ(allocator.allocation_count(), 1u);
  // No live shelf is 12 high and none is empty, so the last pass takes the 16 high one, at a waste
  // of 2 + 4 * 64 = 258.
  auto c = allocator.allocate(30, 12);
  ASSERT_TRUE(c);
  EXPECT_EQ(c->x, a->x);
  EXPECT_EQ(c->y, a->y);
}

}  // namespace
}  // namespace atlas_allocator
