#include "headless/components/uniform_list/uniform_list.h"

#include <gtest/gtest.h>

#include "dore/test_support/div_window.h"

namespace headless::uniform_list {
namespace {

using dore::px;

TEST(UniformListRange, RowsUnderTheViewportAndNoneWithoutAHeight) {
  EXPECT_EQ(visible_range(-50, 0, 100, 20, 1000), (std::pair<std::size_t, std::size_t>{2, 8}));
  EXPECT_EQ(visible_range(0, 0, 100, 20, 3), (std::pair<std::size_t, std::size_t>{0, 3}));
  EXPECT_EQ(visible_range(-50, 0, 100, 20, 0), (std::pair<std::size_t, std::size_t>{0, 0}));
  // A zero, negative or NaN height would make every row visible.
  EXPECT_EQ(visible_range(-50, 0, 100, 0, 1000), (std::pair<std::size_t, std::size_t>{0, 0}));
  EXPECT_EQ(visible_range(-50, 0, 100, std::nanf(""), 1000), (std::pair<std::size_t, std::size_t>{0, 0}));
  // An offset past every row renders nothing, and NaN offsets count as the start.
  EXPECT_EQ(visible_range(-50000, 0, 100, 20, 1000), (std::pair<std::size_t, std::size_t>{1000, 1000}));
  EXPECT_EQ(visible_range(std::nanf(""), 0, 100, 20, 1000).first, 0u);
}

struct RequestCase {
  ScrollStrategy strategy;
  bool strict;
  float y;
  std::optional<float> expected;
};

TEST(UniformListRequest, StrategiesPlaceTheRowAndClampToTheRange) {
  // 1000 rows of 20 px in a viewport of 100: content 20000.
  const RequestCase cases[] = {
      {ScrollStrategy::Top, false, 0, -1000},
      {ScrollStrategy::Top, true, 0, -1000},
      {ScrollStrategy::Nearest, false, 0, -920},
      {ScrollStrategy::Nearest, true, 0, -920},
      {ScrollStrategy::Center, false, 0, -960},
      {ScrollStrategy::Center, true, 0, -960},
      {ScrollStrategy::Bottom, false, 0, -920},
      // Row 50 already fully visible: only a strict request moves it.
      {ScrollStrategy::Top, false, -960, std::nullopt},
      {ScrollStrategy::Top, true, -960, -1000},
      {ScrollStrategy::Nearest, true, -960, std::nullopt},
  };
  for (const RequestCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << int(c.strategy) << " strict=" << c.strict << " y=" << c.y);
    EXPECT_EQ(scroll_to_item_offset({50, 0, c.strategy, c.strict}, 1000, false, c.y, 20, 100, 20000), c.expected);
  }
  // Past the range it is clamped; content shorter than the viewport stays at 0.
  EXPECT_EQ(scroll_to_item_offset({999, 0, ScrollStrategy::Top, true}, 1000, false, 0, 20, 100, 20000), -19900);
  EXPECT_EQ(scroll_to_item_offset({2, 0, ScrollStrategy::Top, true}, 3, false, 0, 20, 100, 60), 0);
  // Flipped, row 0 is the last one shown.
  EXPECT_EQ(scroll_to_item_offset({0, 0, ScrollStrategy::Top, true}, 1000, true, 0, 20, 100, 20000), -19900);
}

// A list of `count` rows of 20 px in a 100 px high window, recording each render call.
struct ListWindow {
  explicit ListWindow(std::size_t count)
      : count(std::make_shared<std::size_t>(count)),
        window(
            [this](dore::Window&, dore::App&) {
              UniformList list(dore::ElementId::name(dore::SharedString::from_static("list")), *this->count,
                               [this](std::size_t start, std::size_t end, dore::Window&, dore::App&) {
                                 calls.emplace_back(start, end);
                                 std::vector<dore::AnyElement> rows;
                                 for (std::size_t i = start; i < end; ++i) {
                                   rows.push_back(dore::into_any_element(dore::div().size(50, 20)));
                                 }
                                 return rows;
                               });
              return dore::into_any_element(std::move(list).with_scroll_handle(handle));
            },
            {px(100), px(100)}) {}

  std::vector<std::pair<std::size_t, std::size_t>> frame() {
    calls.clear();
    window.redraw();
    return calls;
  }

  std::shared_ptr<std::size_t> count;
  UniformListScrollHandle handle;
  std::vector<std::pair<std::size_t, std::size_t>> calls;
  dore::test::DivWindow window;
};

TEST(UniformListElement, RendersOnlyTheVisibleRowsAfterMeasuringOne) {
  ListWindow list(1000);
  list.handle.base().set_offset({px(0), px(-50)});
  auto calls = list.frame();
  // One measurement at layout, one at prepaint, then the visible rows.
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0], (std::pair<std::size_t, std::size_t>{0, 1}));
  EXPECT_EQ(calls[2], (std::pair<std::size_t, std::size_t>{2, 8}));
  EXPECT_EQ(list.handle.base().max_offset().height, px(19900));

  list.handle.scroll_to_item(50, ScrollStrategy::Center);
  calls = list.frame();
  EXPECT_EQ(list.handle.base().offset().y, px(-960));
  EXPECT_EQ(calls.back(), (std::pair<std::size_t, std::size_t>{48, 53}));
  EXPECT_FALSE(list.handle.state().pending.has_value());
}

TEST(UniformListElement, AnEmptyListRendersNothingAndAShrunkListPullsItsOffsetBack) {
  ListWindow list(0);
  EXPECT_TRUE(list.frame().empty());
  *list.count = 100;
  list.handle.base().set_offset({px(0), px(-1900)});
  list.frame();
  *list.count = 10;
  auto calls = list.frame();
  EXPECT_EQ(list.handle.base().offset().y, px(-100));
  EXPECT_EQ(calls.back(), (std::pair<std::size_t, std::size_t>{5, 10}));
}

}  // namespace
}  // namespace headless::uniform_list
