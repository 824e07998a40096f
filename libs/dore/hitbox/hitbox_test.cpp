/*
 * Exercises hit_test and choose_cursor_style as plain functions, without a window. The hit tests
 * build hitboxes with box, where position in the vector stands for insertion order, and compare
 * the ids found and the three counts. The cursor test writes its hit result by hand, so it does
 * not depend on hit_test.
 */
#include "dore/hitbox/hitbox.h"

#include <gtest/gtest.h>

namespace dore {
namespace {

// The mask of 1000 x 1000 is larger than the boxes used here and the transform is the identity, so
// a test changes only the part it is about.
Hitbox box(std::uint64_t id, float x, float y, float w, float h,
           HitboxBlocking blocking = HitboxBlocking::PassThrough) {
  Bounds<Pixels> bounds{{px(x), px(y)}, {px(w), px(h)}};
  ContentMask<Pixels> everything = ContentMask<Pixels>::whole_window({px(1000), px(1000)});
  return Hitbox{HitboxId{id}, bounds, PaintTransform{}, everything, blocking};
}

std::vector<std::uint64_t> ids(const HitTestResult& result) {
  std::vector<std::uint64_t> out;
  for (HitboxId id : result.ids) out.push_back(id.value);
  return out;
}

TEST(HitTest, TopMostFirstAndCutByBlocking) {
  struct Case {
    HitboxBlocking top;
    std::vector<std::uint64_t> ids;
    std::size_t hover, scroll_x, scroll_y;
  };
  // Hitbox 1 lies below hitbox 2 (inserted later); both contain the point.
  std::vector<Case> cases = {
      {HitboxBlocking::PassThrough, {2, 1}, 2, 2, 2},  {HitboxBlocking::BlockAll, {2}, 1, 1, 1},
      {HitboxBlocking::BlockHover, {2, 1}, 1, 2, 2},   {HitboxBlocking::BlockScroll, {2, 1}, 2, 1, 1},
      {HitboxBlocking::BlockScrollX, {2, 1}, 2, 1, 2}, {HitboxBlocking::BlockScrollY, {2, 1}, 2, 2, 1},
  };
  // The blocker on top is itself always counted: with BlockHover both ids are listed but hover is
  // 1, while BlockAll stops the walk and leaves one id and counts of 1.
  for (const Case& c : cases) {
    std::vector<Hitbox> boxes = {box(1, 0, 0, 100, 100), box(2, 0, 0, 100, 100, c.top)};
    HitTestResult result = hit_test(boxes, {px(10), px(10)});
    EXPECT_EQ(ids(result), c.ids) << int(c.top);
    EXPECT_EQ(result.hover_count, c.hover) << int(c.top);
    EXPECT_EQ(result.scroll_x_count, c.scroll_x) << int(c.top);
    EXPECT_EQ(result.scroll_y_count, c.scroll_y) << int(c.top);
  }
}

TEST(HitTest, EdgesContentMaskAndMisses) {
  Hitbox clipped = box(1, 0, 0, 100, 100);
  clipped.content_mask.bounds = {{px(0), px(0)}, {px(50), px(50)}};
  std::vector<Hitbox> boxes = {clipped, box(2, 20, 20, 10, 10)};
  EXPECT_EQ(ids(hit_test(boxes, {px(20), px(20)})), (std::vector<std::uint64_t>{2, 1}));  // origin inclusive
  EXPECT_EQ(ids(hit_test(boxes, {px(30), px(25)})), (std::vector<std::uint64_t>{1}));     // far edge exclusive
  // The point lies within the 100 x 100 bounds but beyond the 50 x 50 mask, so the mask alone
  // rejects it.
  HitTestResult outside_mask = hit_test(boxes, {px(60), px(60)});
  EXPECT_TRUE(outside_mask.ids.empty());
  EXPECT_EQ(outside_mask.hover_count + outside_mask.scroll_x_count + outside_mask.scroll_y_count, 0u);
  EXPECT_TRUE(hit_test({}, {px(1), px(1)}).ids.empty());
}

TEST(HitTest, TransformedHitboxes) {
  // Rotated a quarter turn clockwise about the origin: (x, y) shows at (-y, x).
  Hitbox rotated = box(1, 0, 0, 100, 10);
  rotated.transform = PaintTransform{}.rotate(Radians{1.5707964f});
  // The point (-5, 50) maps back to (50, 5), inside the 100 x 10 box. The next point, (50, 5),
  // would hit if the rotation were ignored, but maps back to about (5, -50).
  EXPECT_EQ(ids(hit_test({&rotated, 1}, {px(-5), px(50)})), (std::vector<std::uint64_t>{1}));
  EXPECT_TRUE(hit_test({&rotated, 1}, {px(50), px(5)}).ids.empty());
  // A degenerate matrix only translates.
  Hitbox flat = box(2, 0, 0, 10, 10);
  // The determinant is 0, so only the translation is undone: (105, 105) becomes (5, 5), inside the
  // 10 x 10 box.
  flat.transform = PaintTransform{0, 0, 0, 0, 100, 100};
  EXPECT_EQ(ids(hit_test({&flat, 1}, {px(105), px(105)})), (std::vector<std::uint64_t>{2}));
}

TEST(CursorStyle, WindowRequestsWinThenLastHovered) {
  HitTestResult hovered{{HitboxId{1}, HitboxId{2}}, 2, 2, 2};
  std::vector<CursorStyleRequest> requests = {{HitboxId{1}, CursorStyle::IBeam},
                                              {HitboxId{2}, CursorStyle::PointingHand},
                                              {HitboxId{3}, CursorStyle::Crosshair}};
  // The request for hitbox 3 comes last but is not hovered, so the one before it wins.
  EXPECT_EQ(choose_cursor_style(requests, hovered, std::nullopt), CursorStyle::PointingHand);
  // Placed first on purpose: a request without a hitbox wins even over later hovered ones.
  requests.insert(requests.begin(), {std::nullopt, CursorStyle::ClosedHand});
  EXPECT_EQ(choose_cursor_style(requests, hovered, std::nullopt), CursorStyle::ClosedHand);
  EXPECT_EQ(choose_cursor_style({}, hovered, std::nullopt), CursorStyle::Arrow);
}

}  // namespace
}  // namespace dore
