#include "dore/stateful/bounded.h"

#include <gtest/gtest.h>

#include "dore/test_support/probe_element.h"

namespace dore {
namespace {

using test::Probe;
using test::ProbeLog;
using test::sized;
using test::WindowFixture;

Bounds<Pixels> rect(float x, float y, float w, float h) { return {{Pixels{x}, Pixels{y}}, {Pixels{w}, Pixels{h}}}; }

// A row of a 30-pixel spacer and a 100 x 50 box holding what `inside` builds.
AnyElement row_with(std::shared_ptr<ProbeLog> log, std::vector<AnyElement> inside,
                    std::optional<ElementId> box_id = {}) {
  Style row = sized(800, 600);
  row.display = Display::Flex;
  std::vector<AnyElement> children;
  children.push_back(into_any_element(Probe{"spacer", log, sized(30, 10)}));
  Probe box{"box", log, sized(100, 50), std::move(inside)};
  box.element_id = std::move(box_id);
  children.push_back(into_any_element(std::move(box)));
  return into_any_element(Probe{"row", log, row, std::move(children)});
}

TEST(Bounded, ReportsItsBoundsAndAsksForOneMoreFrameWhenTheyChange) {
  auto log = std::make_shared<ProbeLog>();
  std::vector<Bounds<Pixels>> seen;
  WindowFixture fx([&](Window&, App&) {
    std::vector<AnyElement> inside;
    inside.push_back(into_any_element(
        Bounded::create().on_prepaint([&](Bounds<Pixels> bounds, Window&, App&) { seen.push_back(bounds); })));
    return row_with(log, std::move(inside));
  });
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0], rect(30, 0, 100, 50)) << "after layout, with the element offset";
  EXPECT_EQ(fx.renders(), 1);
  fx.frame();
  EXPECT_EQ(fx.renders(), 2) << "the first bounds differ from the zero bounds";
  fx.frame();
  fx.frame();
  EXPECT_EQ(fx.renders(), 2) << "unchanged bounds ask for nothing";
  EXPECT_EQ(seen.size(), 2u);
}

// A box after a spacer, both resized between frames: moving the box asks a plain Bounded for one
// more frame, and one that watches only its size for none; resizing the box asks both.
TEST(Bounded, OneWatchingOnlyItsSizeAsksForAFrameOnlyWhenItsSizeChanges) {
  struct Case {
    const char* name;
    bool size_only;
    float spacer_width;
    float box_width;
    bool asks;
  };
  const Case cases[] = {
      {"moved", false, 60, 100, true},
      {"moved, size only", true, 60, 100, false},
      {"resized, size only", true, 30, 140, true},
      {"moved and resized, size only", true, 60, 140, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto log = std::make_shared<ProbeLog>();
    float spacer_width = 30;
    float box_width = 100;
    std::vector<Bounds<Pixels>> seen;
    WindowFixture fx([&](Window&, App&) {
      Bounded bounded = c.size_only ? Bounded::create().size_only() : Bounded::create();
      std::vector<AnyElement> inside;
      inside.push_back(into_any_element(
          std::move(bounded).on_prepaint([&](Bounds<Pixels> bounds, Window&, App&) { seen.push_back(bounds); })));
      Style row = sized(800, 600);
      row.display = Display::Flex;
      std::vector<AnyElement> children;
      children.push_back(into_any_element(Probe{"spacer", log, sized(spacer_width, 10)}));
      children.push_back(into_any_element(Probe{"box", log, sized(box_width, 50), std::move(inside)}));
      return into_any_element(Probe{"row", log, row, std::move(children)});
    });
    fx.frame();  // the first bounds differ from the zero bounds
    fx.frame();
    ASSERT_EQ(fx.renders(), 2);

    spacer_width = c.spacer_width;
    box_width = c.box_width;
    fx.frame({false, true});
    ASSERT_EQ(fx.renders(), 3);
    EXPECT_EQ(seen.back(), rect(c.spacer_width, 0, c.box_width, 50));
    fx.frame();
    fx.frame();
    EXPECT_EQ(fx.renders(), c.asks ? 4 : 3);
  }
}

TEST(Bounded, ZeroBoundsOnTheFirstFrameAskForNoFrame) {
  WindowFixture fx([](Window&, App&) {
    Bounded bounded = Bounded::create();
    bounded.style().size.width = Length::pixels(0);
    bounded.style().size.height = Length::pixels(0);
    return into_any_element(std::move(bounded));
  });
  fx.frame();
  EXPECT_EQ(fx.renders(), 1);
}

TEST(Bounded, StatesAreKeptPerCallSiteAndPerParentPath) {
  auto log = std::make_shared<ProbeLog>();
  auto make = [] { return Bounded::create(); };  // one call site
  ElementId a = make().id().value();
  ElementId b = Bounded::create().id().value();
  EXPECT_EQ(a, make().id().value());
  EXPECT_FALSE(a == b);

  // The same call site under two parents: were the states shared, each would see the other's
  // bounds and ask for a frame every time.
  WindowFixture fx([&](Window&, App&) {
    Style row = sized(800, 600);
    row.display = Display::Flex;
    std::vector<AnyElement> boxes;
    for (const char* name : {"left", "right"}) {
      std::vector<AnyElement> inside;
      inside.push_back(into_any_element(make()));
      Probe box{name, log, sized(100, 50), std::move(inside)};
      box.element_id = ElementId::name(SharedString::from_static(name));
      boxes.push_back(into_any_element(std::move(box)));
    }
    return into_any_element(Probe{"row", log, row, std::move(boxes)});
  });
  fx.frame();
  fx.frame();
  fx.frame();
  EXPECT_EQ(fx.renders(), 2);
}

TEST(BoundedDeathTest, NeedsAnId) {
  // The id can only be missing when the element is run without its own: prepaint it directly.
  EXPECT_DEATH(
      {
        WindowFixture fx([](Window& window, App& app) {
          Bounded bounded = Bounded::create();
          Style style = Style{}.refined(bounded.style());
          Bounded::RequestLayoutState state = style;
          (void)bounded.prepaint(std::nullopt, Bounds<Pixels>{}, state, window, app);
          return into_any_element(Probe{"x", std::make_shared<ProbeLog>()});
        });
      },
      "unique element id should be provided bounded");
}

}  // namespace
}  // namespace dore
