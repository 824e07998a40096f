/*
 * Drives a scroll handle through the calls an owner and an element would make, and checks the
 * offset left after each prepaint. The element is 200 by 100, so the content size passed to
 * record_prepaint alone decides the limits. Requests are issued first and then consumed, to show
 * that they act once.
 */
#include "dore/scroll/scroll_handle.h"

#include <gtest/gtest.h>

namespace dore {
namespace {

const Point<Overflow> kScrollY{Overflow::Visible, Overflow::Scroll};
const Bounds<Pixels> kBounds{{Pixels{10}, Pixels{20}}, {Pixels{200}, Pixels{100}}};

TEST(ScrollHandle, AnOffsetSetBetweenFramesIsClampedAtTheNextPrepaint) {
  ScrollHandle handle;
  // The copy shares its state with the original, so writes through either show in both.
  ScrollHandle owner = handle;
  owner.set_offset({Pixels{0}, Pixels{-500}});
  EXPECT_EQ(handle.offset().y, Pixels{-500}) << "not clamped when set";
  // 400 of content in a height of 100 leaves 300 to scroll, and -500 is pulled up to -300.
  handle.record_prepaint(kScrollY, kBounds, {Pixels{200}, Pixels{400}});
  EXPECT_EQ(owner.offset(), (Point<Pixels>{Pixels{0}, Pixels{-300}}));
  EXPECT_EQ(owner.max_offset(), (Size<Pixels>{Pixels{0}, Pixels{300}}));
  EXPECT_EQ(owner.bounds(), kBounds);
  // A positive offset is pulled back to 0.
  owner.set_offset({Pixels{25}, Pixels{40}});
  handle.record_prepaint(kScrollY, kBounds, {Pixels{200}, Pixels{400}});
  EXPECT_EQ(owner.offset(), (Point<Pixels>{Pixels{0}, Pixels{0}}));
}

TEST(ScrollHandle, ContentShorterThanTheElementPinsTheOffsetAtZero) {
  ScrollHandle handle;
  handle.set_offset({Pixels{-30}, Pixels{-30}});
  handle.record_prepaint(kScrollY, kBounds, {Pixels{150}, Pixels{60}});
  EXPECT_EQ(handle.max_offset(), (Size<Pixels>{Pixels{0}, Pixels{0}}));
  EXPECT_EQ(handle.offset(), (Point<Pixels>{Pixels{0}, Pixels{0}}));
}

TEST(ScrollHandle, MaximaRoundToHundredthsOfAPixel) {
  // The excess of 0.004 rounds away, so a tiny overshoot does not make the element scrollable.
  EXPECT_EQ(max_scroll_distance(Pixels{100.004f}, Pixels{100}), Pixels{0});
  EXPECT_FLOAT_EQ(max_scroll_distance(Pixels{150.256f}, Pixels{100}).value, 50.26f);
  EXPECT_EQ(max_scroll_distance(Pixels{20}, Pixels{100}), Pixels{0});
}

TEST(ScrollHandle, RequestsAreTakenOnce) {
  ScrollHandle handle;
  handle.scroll_to_end();
  handle.record_prepaint(kScrollY, kBounds, {Pixels{200}, Pixels{350}});
  EXPECT_EQ(handle.offset().y, Pixels{-250});
  handle.set_offset({Pixels{0}, Pixels{-10}});
  // The end request was used up by the first prepaint; were it still set, the offset would return
  // to -250.
  handle.record_prepaint(kScrollY, kBounds, {Pixels{200}, Pixels{350}});
  EXPECT_EQ(handle.offset().y, Pixels{-10});

  handle.scroll_to_child(3, ScrollReveal::ToTop);
  auto request = handle.take_requested_child();
  ASSERT_TRUE(request);
  EXPECT_EQ(request->first, 3u);
  EXPECT_EQ(handle.take_requested_child(), std::nullopt);
}

}  // namespace
}  // namespace dore
