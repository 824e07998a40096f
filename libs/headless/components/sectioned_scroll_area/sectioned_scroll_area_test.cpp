/*
 * Lays out whole pages in a 200 x 300 window and checks where the scroll area ends up, through the
 * handle it shares with the test. The builder makes a new page in each frame, so a change to a
 * captured variable shows after the next redraw.
 */
#include "headless/components/sectioned_scroll_area/sectioned_scroll_area.h"

#include <gtest/gtest.h>

#include "headless/test_support/overlay_window.h"

namespace headless::sectioned_scroll_area {
namespace {

using dore::px;

TEST(SectionedScrollArea, TheHeaderAndTheFixedChildrenStayAboveAndTheAreaScrollsWhatIsLeft) {
  dore::ScrollHandle handle;
  test::OverlayWindow window(
      [&](dore::Window&, dore::App&) {
        SectionedScrollArea page;
        page.header = dore::into_any_element(dore::div().size(200, 40));
        dore::Div fixed = dore::div().size(200, 20);
        // Keeps the row at 20 px; a column with 1000 px of content could otherwise shrink it and
        // upset the sums below.
        fixed.style().flex_shrink = 0;
        page.children.push_back(dore::into_any_element(std::move(fixed)));
        page.scroll_area = std::move(page.scroll_area).handle(handle).child(dore::div().size(180, 1000));
        return dore::into_any_element(std::move(page));
      },
      {px(200), px(300)});
  window.redraw();
  // 300 less the 60 above: a viewport of 240 over 1000.
  EXPECT_EQ(handle.bounds().origin.y, px(60));
  EXPECT_EQ(handle.bounds().size.height, px(240));
  EXPECT_EQ(handle.max_offset().height, px(760));
  // At y 200 the pointer is inside the area, which spans 60 to 300.
  window.input(dore::ScrollWheelEvent{{px(100), px(200)}, dore::WheelDelta::pixels(0, -100), {}, 0});
  window.redraw();
  EXPECT_EQ(handle.offset().y, px(-100));
  // The wheel over the header does not scroll the area.
  window.input(dore::ScrollWheelEvent{{px(100), px(20)}, dore::WheelDelta::pixels(0, -100), {}, 0});
  window.redraw();
  EXPECT_EQ(handle.offset().y, px(-100));
}

// A page whose leading element is set and then cleared: the area starts at the top again.
TEST(SectionedScrollArea, ALeadingElementSetEarlierIsClearedByNone) {
  dore::ScrollHandle handle;
  bool lead = true;
  test::OverlayWindow window(
      [&](dore::Window&, dore::App&) {
        SectionedScrollArea page = SectionedScrollArea().leading_element(dore::div().size(200, 40));
        // The setter needs an rvalue but changes the page in place and returns a reference to it,
        // so the page stays usable though the result is dropped.
        if (!lead) std::move(page).leading_element(std::nullopt);
        page.scroll_area = std::move(page.scroll_area).handle(handle).child(dore::div().size(180, 1000));
        return dore::into_any_element(std::move(page));
      },
      {px(200), px(300)});
  window.redraw();
  EXPECT_EQ(handle.bounds().origin.y, px(40));
  lead = false;
  // The builder holds the flag by reference, so this frame takes the clearing branch.
  window.redraw();
  EXPECT_EQ(handle.bounds().origin.y, px(0));
  EXPECT_EQ(handle.bounds().size.height, px(300));
}

}  // namespace
}  // namespace headless::sectioned_scroll_area
