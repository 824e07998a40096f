/*
 * Checks fitted_bounds against a table of expected rectangles for one 100 × 100 square at the
 * origin.
 */
#include "dore/img/image_fit.h"

#include <vector>

#include <gtest/gtest.h>

namespace dore {
namespace {

TEST(ImageFit, PlacesTheImageInItsBounds) {
  Bounds<Pixels> square{{Pixels{0}, Pixels{0}}, {Pixels{100}, Pixels{100}}};
  auto at = [](float x, float y, float w, float h) {
    return Bounds<Pixels>{{Pixels{x}, Pixels{y}}, {Pixels{w}, Pixels{h}}};
  };
  struct Case {
    ImageFit fit;
    Size<float> image;
    Bounds<Pixels> expected;
  };
  // Contain halves a 200 × 100 image to 100 × 50 and centres it at y = 25. Cover keeps it at 200 ×
  // 100 and centres the overflow at x = -50. None stays at the origin, uncentred.
  std::vector<Case> cases = {
      {ImageFit::Fill, {200, 100}, square},
      {ImageFit::Contain, {200, 100}, at(0, 25, 100, 50)},
      {ImageFit::Contain, {100, 200}, at(25, 0, 50, 100)},
      {ImageFit::Cover, {200, 100}, at(-50, 0, 200, 100)},
      {ImageFit::ScaleDown, {50, 50}, at(25, 25, 50, 50)},
      {ImageFit::ScaleDown, {200, 100}, at(0, 25, 100, 50)},
      {ImageFit::None, {200, 100}, at(0, 0, 200, 100)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(fitted_bounds(c.fit, square, c.image), c.expected) << static_cast<int>(c.fit);
  }
}

}  // namespace
}  // namespace dore
