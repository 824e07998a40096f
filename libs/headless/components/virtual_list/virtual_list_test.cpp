/*
 * Checks the list at three levels: the cached positions, the visible range computed from them, and
 * the whole element in a window. The element tests record the ranges that the render callback is
 * asked for and set the scroll offset through the handle, then redraw, because the range is only
 * worked out while drawing.
 */
#include "headless/components/virtual_list/virtual_list.h"

#include <gtest/gtest.h>

#include "dore/test_support/div_window.h"

namespace headless::virtual_list {
namespace {

using dore::px;
using Range = std::pair<std::size_t, std::size_t>;

// Returns a new list on each call, so two calls with the same values are equal in content but not
// in pointer.
ItemSizes heights(std::vector<float> values) {
  auto sizes = std::make_shared<std::vector<dore::Size<dore::Pixels>>>();
  for (float h : values) sizes->push_back({px(100), px(h)});
  return sizes;
}

TEST(VirtualListPositions, ExtentsCarryTheGapButTheLastAndEqualSizesKeepTheCache) {
  ElementState positions = item_positions(std::nullopt, heights({10, 20, 30, 40}), 5, Axis::Vertical);
  EXPECT_EQ(positions.extents, (std::vector<float>{15, 25, 35, 40}));
  EXPECT_EQ(positions.origins, (std::vector<float>{0, 15, 40, 75}));
  EXPECT_EQ(positions.total, 115);

  ItemSizes first = heights({10, 20});
  ElementState cached = item_positions(std::nullopt, first, 0, Axis::Vertical);
  // ItemSizes compares by pointer, so getting `first` back proves that the old state was kept and
  // not rebuilt from the equal list.
  EXPECT_EQ(item_positions(cached, heights({10, 20}), 0, Axis::Vertical).sizes, first);
  ElementState changed = item_positions(cached, heights({10, 25}), 0, Axis::Vertical);
  EXPECT_EQ(changed.total, 35);
}

TEST(VirtualListRange, TheItemsMeetingTheViewportAndOneMore) {
  ElementState positions = item_positions(std::nullopt, heights({10, 20, 30, 40}), 0, Axis::Vertical);
  EXPECT_EQ(visible_items(positions, 4, 15, 0, 35), (Range{1, 4}));
  // Item 1 ends at 30 and is the first past 15; one more after it gives the end 3.
  EXPECT_EQ(visible_items(positions, 4, 0, 0, 15), (Range{0, 3}));
  // Scrolled past every item: nothing, not the first item.
  EXPECT_EQ(visible_items(positions, 4, 500, 0, 35), (Range{4, 4}));
  // More items than sizes: positions are only read for the sizes there are.
  EXPECT_EQ(visible_items(positions, 9, 50, 0, 100), (Range{2, 4}));
  EXPECT_EQ(visible_items(positions, 0, 0, 0, 100), (Range{0, 0}));
}

TEST(VirtualListElement, RendersTheVisibleItemsAtTheirOriginsAndMeasuresTheSecond) {
  dore::ScrollHandle handle;
  std::vector<Range> calls;
  ItemSizes sizes = heights({10, 20, 30, 40});
  dore::test::DivWindow window(
      [&](dore::Window&, dore::App&) {
        VirtualList list(dore::ElementId::name(dore::SharedString::from_static("list")), Axis::Vertical, sizes, 4,
                         [&](std::size_t start, std::size_t end, dore::Window&, dore::App&) {
                           calls.emplace_back(start, end);
                           std::vector<dore::AnyElement> items;
                           for (std::size_t i = start; i < end; ++i)
                             items.push_back(dore::into_any_element(dore::div()));
                           return items;
                         });
        list.style().overflow = {dore::Overflow::Scroll, dore::Overflow::Scroll};
        list.style().size = {dore::Length::pixels(100), dore::Length::pixels(35)};
        return dore::into_any_element(std::move(list).track_scroll(handle));
      },
      {px(200), px(200)});
  // Scrolling down by 15 is a negative offset.
  handle.set_offset({px(0), px(-15)});
  // Drops the ranges recorded before the offset was set, so that the count below covers one
  // redraw.
  calls.clear();
  window.redraw();
  ASSERT_EQ(calls.size(), 2u);
  // The first call is the measuring sample, the second item alone; the next is the visible range.
  EXPECT_EQ(calls[0], (Range{1, 2}));
  EXPECT_EQ(calls[1], (Range{1, 4}));
  // 100 of items less the viewport of 35.
  EXPECT_EQ(handle.max_offset().height, px(65));
}

TEST(VirtualListElement, PaddingCountsInTheScrollableLength) {
  dore::ScrollHandle handle;
  std::vector<Range> calls;
  ItemSizes sizes = heights({10, 20, 30, 40});
  dore::test::DivWindow window(
      [&](dore::Window&, dore::App&) {
        VirtualList list(dore::ElementId::name(dore::SharedString::from_static("list")), Axis::Vertical, sizes, 4,
                         [&](std::size_t start, std::size_t end, dore::Window&, dore::App&) {
                           calls.emplace_back(start, end);
                           std::vector<dore::AnyElement> items;
                           // The items are filled here, unlike in the test above, so that the
                           // scene has quads whose bounds can be read.
                           for (std::size_t i = start; i < end; ++i)
                             items.push_back(dore::into_any_element(
                                 dore::div().size(100, (*sizes)[i].height.value).bg(dore::Hsla{0, 0, 0, 1})));
                           return items;
                         });
        list.style().overflow = {dore::Overflow::Scroll, dore::Overflow::Scroll};
        list.style().size = {dore::Length::pixels(100), dore::Length::pixels(35)};
        list.style().padding.top = list.style().padding.bottom = dore::RelativeLength::pixels(5);
        return dore::into_any_element(std::move(list).track_scroll(handle));
      },
      {px(200), px(200)});
  // 100 of items and 10 of padding in 35.
  EXPECT_EQ(handle.max_offset().height, px(75));
  // Scrolled to the end, the last item ends where the bottom padding starts.
  handle.set_offset({px(0), px(-75)});
  calls.clear();
  window.redraw();
  ASSERT_FALSE(calls.empty());
  // Only the last call is looked at, since the sample call comes before it.
  EXPECT_EQ(calls.back().second, 4u);
  const dore::Scene& scene = *window.fixture.platform_window->last_scene();
  ASSERT_FALSE(scene.quads().empty());
  // Items are painted in order, so the last quad is the last item's. Its origin is 5 + 60 - 75 =
  // -10 and its height 40, so it ends at 30, which is the viewport of 35 less the bottom padding
  // of 5.
  dore::DeviceBounds last = scene.quads().back().bounds;
  EXPECT_EQ(last.origin.y.value + last.size.height.value, 30.0f);
}

}  // namespace
}  // namespace headless::virtual_list
