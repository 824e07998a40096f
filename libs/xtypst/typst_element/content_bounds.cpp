/*
 * Measures a page by starting from its own box and growing that box with each leaf of the frame.
 */
#include "xtypst/typst_element/content_bounds.h"

#include <algorithm>

namespace xtypst {

ContentBounds content_bounds(const Frame& page) {
  // Starting from the page's box keeps the offset at zero or below. A run of size 16 with its
  // baseline at y 11 reaches up to -5, so offset.y becomes -5 and the height grows by 5.
  float min_x = 0, min_y = 0, max_x = page.width, max_y = page.height;
  auto low = [&](float x, float y) {
    min_x = std::min(min_x, x);
    min_y = std::min(min_y, y);
  };
  auto high = [&](float x, float y) {
    max_x = std::max(max_x, x);
    max_y = std::max(max_y, y);
  };
  for_each_leaf(page, 0, 0, [&](float x, float y, const FrameItem& item) {
    if (const auto* text = std::get_if<TextItem>(&item.content)) {
      low(x, y - text->size);
      high(x + text->width(), y);
      return;
    }
    // A leaf that is not text must be a shape: std::get throws on any other alternative.
    const auto& shape = std::get<ShapeItem>(item.content);
    low(x, y);
    if (const auto* line = std::get_if<LineGeometry>(&shape.geometry)) high(x + line->dx, y + line->dy);
    if (const auto* rect = std::get_if<RectGeometry>(&shape.geometry)) high(x + rect->width, y + rect->height);
  });
  return {{dore::px(max_x - min_x), dore::px(max_y - min_y)}, {dore::px(min_x), dore::px(min_y)}};
}

}  // namespace xtypst
