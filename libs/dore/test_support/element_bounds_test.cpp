/*
 * Draws small element trees in a test window with a recorder attached and compares what it reports
 * with bounds worked out by hand. The cases follow a record through its life: drawn, gone from the
 * next frame, carried over by a replayed view, and dropped by a truncated prepaint; icons are
 * checked separately. Each test attaches the recorder before the frame it checks, since a recorder
 * starts empty and learns only from frames drawn after that.
 */
#include "dore/test_support/element_bounds.h"

#include <gtest/gtest.h>

#include "dore/div/div.h"
#include "dore/svg/svg_element.h"
#include "dore/test_support/probe_element.h"

namespace dore {
namespace {

using test::ElementBounds;
using test::ProbeView;
using test::WindowFixture;

Bounds<DeviceUnits> device(float x, float y, float width, float height) {
  return {{DeviceUnits{x}, DeviceUnits{y}}, {DeviceUnits{width}, DeviceUnits{height}}};
}

void redraw(WindowFixture& fx) {
  // The flag a test flips is a plain captured variable that notifies nobody, so the window is told
  // to refresh before the frame runs.
  fx.window->refresh();
  fx.frame();
}

TEST(ElementBounds, AnswersTheLastFrameInDevicePixelsAndForgetsWhatItNoLongerDraws) {
  bool with_send = true;
  WindowFixture fx(
      [&](Window&, App&) {
        // In logical pixels, the padding puts the row at y 10, "send" below it at y 20 and "after"
        // at y 40. The root is 10 + 60 + 10 wide and 10 + 10 + 20 + 30 + 10 high, so 80 by 80, or
        // 160 by 160 at scale 2.
        Div root = div().flex_col().p(10).id("root");
        Div list = div().flex_col().id("list").child(
            div().size(60, 10).element_id(ElementId::named_integer(SharedString::from_static("row"), 2)));
        if (with_send) list = std::move(list).child(div().size(40, 20).id("send"));
        return into_any_element(std::move(root).child(std::move(list)).child(div().size(30, 30).id("after")));
      },
      {Pixels{400}, Pixels{300}}, 2.0f);
  auto bounds = ElementBounds::record(*fx.window);
  EXPECT_FALSE(bounds->of("send")) << "nothing before the first frame it saw";

  redraw(fx);
  EXPECT_EQ(bounds->frames(), 1u);
  EXPECT_EQ(bounds->of("send"), device(20, 40, 80, 40)) << "logical (10, 20, 40, 20) at scale 2";
  EXPECT_EQ(bounds->of("after"), device(20, 80, 60, 60));
  EXPECT_EQ(bounds->of("root"), device(0, 0, 160, 160)) << "as large as its content";
  EXPECT_EQ(bounds->of_id(ElementId::named_integer(SharedString::from_static("row"), 2)), device(20, 20, 120, 20));
  // Ids are compared whole: the same name with another integer is another element.
  EXPECT_FALSE(bounds->of_id(ElementId::named_integer(SharedString::from_static("row"), 1)));
  // Names must match in full and in case; a prefix finds nothing.
  EXPECT_FALSE(bounds->of("sen"));
  EXPECT_FALSE(bounds->of("Send"));

  with_send = false;
  redraw(fx);
  EXPECT_FALSE(bounds->of("send")) << "the last frame did not draw it";
  // Without "send", the list is 20 logical pixels shorter, so "after" rises from y 40 to y 20,
  // which is 40 in device pixels.
  EXPECT_EQ(bounds->of("after"), device(20, 40, 60, 60)) << "moved up";

  // Detaches the recorder from the window. The test still holds it, so its counts stay readable
  // and should stop at the two frames already seen.
  set_element_bounds_sink(*fx.window, nullptr);
  with_send = true;
  redraw(fx);
  EXPECT_EQ(bounds->frames(), 2u) << "no longer told";
}

// An icon without a size, or squeezed to none, is laid out at zero size and draws nothing: the
// recorder names it once, however many frames lay it out.
TEST(ElementBounds, NamesTheIconsLaidOutAtZeroSize) {
  WindowFixture fx(
      [](Window&, App&) {
        Svg sized = svg().path(SharedString::from_static("icons/sized.svg"));
        sized.style().size.width = sized.style().size.height = Length::pixels(16);
        Svg squeezed = svg().path(SharedString::from_static("icons/squeezed.svg"));
        // Only the width is zero, which checks that one empty side is enough.
        squeezed.style().size.width = Length::pixels(0);
        squeezed.style().size.height = Length::pixels(16);
        return into_any_element(div()
                                    .flex()
                                    .child(std::move(sized))
                                    .child(svg().path(SharedString::from_static("icons/unsized.svg")))
                                    .child(std::move(squeezed)));
      },
      {Pixels{400}, Pixels{300}}, 1.0f);
  auto bounds = ElementBounds::record(*fx.window);
  redraw(fx);
  redraw(fx);
  // Three icons over two frames make six, while each zero-size path is listed once, in the order
  // first prepainted.
  EXPECT_EQ(bounds->icons(), 6u);
  EXPECT_EQ(bounds->zero_size_icons(), (std::vector<std::string>{"icons/unsized.svg", "icons/squeezed.svg"}));
}

TEST(ElementBounds, ElementsOfAReplayedViewKeepTheirBounds) {
  // Lives outside the render function so that every render shows the same entity; a new one each
  // time would have no earlier frame to replay.
  std::optional<Entity<ProbeView>> child;
  WindowFixture fx([&](Window&, App& app) {
    if (!child) {
      child = app.new_entity<ProbeView>(ProbeView{
          [](Window&, App&) { return into_any_element(div().size(50, 50).child(div().size(20, 10).id("leaf"))); }});
    }
    auto style = std::make_shared<StyleRefinement>();
    style->size.width = Length::pixels(50);
    style->size.height = Length::pixels(50);
    return into_any_element(div()
                                .flex_col()
                                .p(5)
                                .child(div().size(10, 10).id("above"))
                                .child(AnyView::from(*child).cached(style).into_any_element()));
  });
  auto bounds = ElementBounds::record(*fx.window);
  redraw(fx);
  // The padding of 5 plus the 10 of "above" puts the child at y 15; logical and device pixels are
  // equal here.
  ASSERT_EQ(bounds->of("leaf"), device(5, 15, 20, 10));

  // The root renders again and the child view replays what it drew the frame before.
  const int renders = fx.app->read(*child).renders;
  // Only the root is notified, so the child stays unchanged and can be replayed. Doing it twice
  // makes the second frame replay records that were themselves replayed, which fails if `replayed`
  // does not carry them into the new list.
  fx.app->notify(fx.root->entity_id());
  fx.frame();
  fx.app->notify(fx.root->entity_id());
  fx.frame();
  // An unchanged render count proves that the child was replayed and not drawn afresh, without
  // which the bounds below would show nothing about replay.
  EXPECT_EQ(fx.app->read(*child).renders, renders);
  EXPECT_EQ(bounds->frames(), 3u);
  EXPECT_EQ(bounds->of("leaf"), device(5, 15, 20, 10));
  EXPECT_EQ(bounds->of("above"), device(5, 5, 10, 10));
  // `child` is declared before the fixture and would outlive it, so the handle is released while
  // the app still exists.
  child.reset();
}

TEST(ElementBounds, WhatAnElementLaysOutAgainDropsIsForgotten) {
  auto log = std::make_shared<test::ProbeLog>();
  WindowFixture fx([&](Window&, App&) {
    // As a list does that lays its items out again: what it prepainted since the mark goes.
    test::Probe probe("list", log, test::sized(200, 100));
    probe.on_prepaint = [](const std::optional<UniqueElementId>&, Window& window, App& app) {
      // Taken before "dropped" is prepainted, so truncating to it removes that element and leaves
      // what came earlier.
      PrepaintMark mark = window.prepaint_index();
      AnyElement dropped = into_any_element(div().size(20, 20).id("dropped"));
      dropped.prepaint_at_origin({}, {LayoutSpace::exact(px(20)), LayoutSpace::exact(px(20))}, window, app);
      window.truncate_prepaint(mark);
      // Prepainted after the truncation in the same frame, to show that recording goes on and that
      // only the marked part was lost.
      AnyElement kept = into_any_element(div().size(30, 30).id("kept"));
      kept.prepaint_at_origin({px(40), px(0)}, {LayoutSpace::exact(px(30)), LayoutSpace::exact(px(30))}, window, app);
    };
    return into_any_element(std::move(probe));
  });
  auto bounds = ElementBounds::record(*fx.window);
  redraw(fx);
  EXPECT_FALSE(bounds->of("dropped"));
  EXPECT_EQ(bounds->of("kept"), device(40, 0, 30, 30));
}

}  // namespace
}  // namespace dore
