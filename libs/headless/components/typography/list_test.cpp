/*
 * Checks the marker text and, by laying lists out in a window, where rows and their content land.
 * ListWindow records the bounds of the list container's children, one per row. The marker's width
 * is read indirectly, from the x position of the content that follows it.
 */
#include "headless/components/typography/list.h"

#include <gtest/gtest.h>

#include "dore/test_support/probe_element.h"

namespace headless::typography {
namespace {

using dore::Bounds;
using dore::Pixels;

TEST(TypographyList, MarkersByKindNumberAndDepth) {
  EXPECT_EQ(marker_text(0, 3, 0), "3.");
  EXPECT_EQ(marker_text(1, 0, 0), "0.");
  EXPECT_EQ(marker_text(kBulleted, 9, 1), "\u2022");
  // Depth 7 is past the five bullets, so it falls back to the first; the number 9 plays no part
  // for a bulleted marker.
  EXPECT_EQ(marker_text(kBulleted, 9, 7), "\u25AA");
  for (std::uint64_t depth = 0; depth < 6; ++depth) {
    EXPECT_EQ(bullet_for(depth),
              std::vector<std::string_view>({"\u25AA", "\u2022", "\u25E6", "\u2023", "\u2043", "\u25AA"})[depth]);
  }
}

// A list in a window, with the bounds of each item's children recorded (marker box first).
struct ListWindow {
  explicit ListWindow(std::function<List()> make)
      : fx([this, make](dore::Window&, dore::App&) {
          List list = make();
          // Counted before into_div, which empties the list's children.
          items = list.children.size();
          dore::Div container = std::move(list).into_div();
          container.children_bounds_callback = [this](std::vector<Bounds<Pixels>> bounds, dore::Window&, dore::App&) {
            rows = std::move(bounds);
          };
          return dore::into_any_element(std::move(container));
        }) {}
  // These precede fx so that they are initialised before its callbacks can write to them.
  std::size_t items = 0;
  std::vector<Bounds<Pixels>> rows;
  dore::test::WindowFixture fx;
};

TEST(TypographyList, ItemsStackAsFullWidthRowsAndAnEmptyListIsAnEmptyColumn) {
  ListWindow two([] {
    List list;
    list.start = 3;
    return std::move(list).child(dore::div().size(50, 20)).child(dore::div().size(50, 30));
  });
  ASSERT_EQ(two.rows.size(), 2u);
  EXPECT_EQ(two.rows[0].size.width, two.rows[1].size.width) << "every item is as wide as the list";
  EXPECT_EQ(two.rows[1].origin.y, two.rows[0].bottom());
  // The row is exactly as high as its content, so the marker's line does not stretch it.
  EXPECT_EQ(two.rows[1].size.height.value, 30.0f);

  ListWindow empty([] { return List{}; });
  EXPECT_TRUE(empty.rows.empty());
}

TEST(TypographyList, AWideMarkerWidensItsBoxInsteadOfWrapping) {
  auto content_x = [](std::uint8_t marker, std::uint64_t start) {
    // Held by the test and by both callbacks; a result of -1 means no bounds were recorded.
    std::shared_ptr<float> x = std::make_shared<float>(-1);
    dore::test::WindowFixture fx([x, marker, start](dore::Window&, dore::App&) {
      dore::Div content = dore::div().size(10, 10);
      List list;
      list.start = start;
      list.marker = marker;
      dore::Div wrapper = dore::div().child(std::move(content));
      wrapper.children_bounds_callback = [x](std::vector<Bounds<Pixels>> bounds, dore::Window&, dore::App&) {
        if (!bounds.empty()) *x = bounds[0].origin.x.value;
      };
      return dore::into_any_element(std::move(list).child(std::move(wrapper)).into_div());
    });
    return *x;
  };
  // The test text system's glyphs are as wide as the font is high: one character fills 1 rem.
  EXPECT_FLOAT_EQ(content_x(kBulleted, 0), 16.0f);
  // Five glyphs of 16 make 80, well past the box's minimum of 1 rem.
  EXPECT_FLOAT_EQ(content_x(0, 1000), 80.0f) << "\"1000.\" takes five characters on one line";
}

}  // namespace
}  // namespace headless::typography
