/*
 * Drives whole window draws, and single elements by hand, to pin down the contract of the three
 * element phases: layout, prepaint and paint. The fixture draws its window once while it is
 * constructed, so most tests build a tree in the render callback and then inspect what the probes
 * logged. Tests that call phases themselves start from an Empty root and use the fixture's window
 * and app. Values captured by reference are declared before the fixture, because rendering starts
 * inside its constructor.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "dore/element/deferred.h"
#include "dore/element/empty.h"
#include "dore/test_support/probe_element.h"

namespace dore {
namespace {

using test::Probe;
using test::ProbeLog;
using test::sized;
using test::WindowFixture;
using ::testing::ElementsAre;

Bounds<Pixels> rect(float x, float y, float w, float h) { return {{Pixels{x}, Pixels{y}}, {Pixels{w}, Pixels{h}}}; }

// Each phase finishes for the whole tree before the next begins, and a parent comes before its
// children within a phase.
TEST(FrameCycle, PhasesRunInOrderOverTheWholeTreeWithFlexlayoutBounds) {
  auto log = std::make_shared<ProbeLog>();
  WindowFixture fx([log](Window&, App&) {
    Style row = sized(800, 600);
    row.display = Display::Flex;
    Probe b{"b", log, sized(100, 40)};
    Style grow;
    grow.flex_grow = 1;
    Probe c{"c", log, grow};
    std::vector<AnyElement> children;
    children.push_back(into_any_element(std::move(b)));
    children.push_back(into_any_element(std::move(c)));
    return into_any_element(Probe{"a", log, row, std::move(children)});
  });
  EXPECT_THAT(log->phases, ElementsAre("layout a", "layout b", "layout c", "prepaint a", "prepaint b", "prepaint c",
                                       "paint a", "paint b", "paint c"));
  // The row is 800 by 600. b keeps its fixed 100 by 40, and c, which has no size of its own, grows
  // into the remaining 700 and stretches to the full height of 600.
  EXPECT_EQ(log->bounds["b"], rect(0, 0, 100, 40));
  EXPECT_EQ(log->bounds["c"], rect(100, 0, 700, 600));
  // The fixture has drawn the first frame but not yet presented it, so the window is clean and
  // still owes a present.
  EXPECT_FALSE(fx.window->is_dirty());
  EXPECT_TRUE(fx.window->needs_present());
}

TEST(FrameCycle, LayoutWorksInDevicePixelsAndHandsBackLogicalOnes) {
  auto log = std::make_shared<ProbeLog>();
  WindowFixture fx(
      [log](Window&, App&) {
        Style style;
        style.size = {Length::rems(10), Length::pixels(30.25f)};
        return into_any_element(Probe{"a", log, style});
      },
      {Pixels{400}, Pixels{300}}, 1.5f);
  // 10 rems of 16 px at scale 1.5 are 240 device pixels; 30.25 px round to 45 device pixels.
  EXPECT_EQ(log->bounds["a"].size.width, Pixels{160});
  // 30.25 at scale 1.5 is 45.375 device pixels, which snaps to 45 and comes back as 30 logical
  // pixels rather than the 30.25 asked for.
  EXPECT_FLOAT_EQ(log->bounds["a"].size.height.value, 45.0f / 1.5f);
}

TEST(FrameCycle, MeasuredLeavesSeeLogicalPixels) {
  std::vector<Size<LayoutSpace>> seen;
  struct Leaf {
    using RequestLayoutState = std::monostate;
    using PrepaintState = std::monostate;
    std::vector<Size<LayoutSpace>>* seen;
    std::optional<ElementId> id() const { return std::nullopt; }
    std::pair<LayoutNodeId, RequestLayoutState> request_layout(const std::optional<UniqueElementId>&, Window& w, App&) {
      // The pointer is copied to a local so that the callback captures it and not the element's
      // own address, which need not outlive this call.
      auto* out = seen;
      return {w.request_measured_layout(Style{},
                                        [out](Size<std::optional<Pixels>>, Size<LayoutSpace> space, Window&, App&) {
                                          out->push_back(space);
                                          return Size<Pixels>{Pixels{50}, Pixels{30}};
                                        }),
              {}};
    }
    PrepaintState prepaint(const std::optional<UniqueElementId>&, Bounds<Pixels> bounds, RequestLayoutState&, Window&,
                           App&) {
      // The measured height of 30 comes back unchanged at scale 2, so the callback's result is
      // also taken as logical pixels.
      EXPECT_EQ(bounds.size.height, Pixels{30});
      return {};
    }
    void paint(const std::optional<UniqueElementId>&, Bounds<Pixels>, RequestLayoutState&, PrepaintState&, Window&,
               App&) {}
  };
  WindowFixture fx([&seen](Window&, App&) { return into_any_element(Leaf{&seen}); }, {Pixels{200}, Pixels{100}}, 2.0f);
  ASSERT_FALSE(seen.empty());
  EXPECT_TRUE(seen.front().width.is_exact());
  // The viewport is 200 logical pixels wide, which is 400 device pixels at scale 2; the callback
  // must be given the 200.
  EXPECT_EQ(seen.front().width.value, Pixels{200});
}

// Repeating a measure with the same space must reuse the earlier result, while a different space
// must run the callback again.
TEST(FrameCycle, MeasureComputesAgainOnlyForNewSpace) {
  int measures = 0;
  struct Counted {
    using RequestLayoutState = std::monostate;
    using PrepaintState = std::monostate;
    int* measures;
    std::optional<ElementId> id() const { return std::nullopt; }
    std::pair<LayoutNodeId, RequestLayoutState> request_layout(const std::optional<UniqueElementId>&, Window& w, App&) {
      int* count = measures;
      return {w.request_measured_layout(Style{},
                                        [count](auto, auto, Window&, App&) {
                                          ++*count;
                                          return Size<Pixels>{Pixels{10}, Pixels{10}};
                                        }),
              {}};
    }
    PrepaintState prepaint(const std::optional<UniqueElementId>&, Bounds<Pixels>, RequestLayoutState&, Window&, App&) {
      return {};
    }
    void paint(const std::optional<UniqueElementId>&, Bounds<Pixels>, RequestLayoutState&, PrepaintState&, Window&,
               App&) {}
  };
  WindowFixture fx([](Window&, App&) { return into_any_element(Empty{}); });
  App& app = *fx.app;
  Window& window = *fx.window;
  AnyElement element = into_any_element(Counted{&measures});
  Size<LayoutSpace> space{LayoutSpace::exact(Pixels{100}), LayoutSpace::exact(Pixels{100})};
  element.measure(space, window, app);
  // The count is recorded instead of being expected to be 1, since one layout pass may ask a leaf
  // for its size more than once.
  int first = measures;
  EXPECT_GT(first, 0);
  element.measure(space, window, app);
  EXPECT_EQ(measures, first);
  element.measure({LayoutSpace::exact(Pixels{50}), LayoutSpace::min_content()}, window, app);
  EXPECT_GT(measures, first);
  // Measuring has already requested the layout, so prepaint may follow it directly.
  element.prepaint(window, app);
}

using FrameCycleDeathTest = ::testing::Test;

// Each phase may run once and only after the one before it; a wrong order aborts with a message
// naming the missing step. EXPECT_DEATH runs its statement in a child process, so a failed phase
// leaves this process's window untouched.
TEST_F(FrameCycleDeathTest, PhasesOutOfOrderAreFatal) {
  auto log = std::make_shared<ProbeLog>();
  WindowFixture fx([](Window&, App&) { return into_any_element(Empty{}); });
  App& app = *fx.app;
  Window& window = *fx.window;
  // A new element for each case, since the phases already run are part of an element's state.
  auto fresh = [&] { return into_any_element(Probe{"x", log, sized(10, 10)}); };
  EXPECT_DEATH(fresh().prepaint(window, app), "must call request_layout before prepaint");
  EXPECT_DEATH(fresh().paint(window, app), "must call prepaint before paint");
  EXPECT_DEATH(
      {
        AnyElement e = fresh();
        e.request_layout(window, app);
        e.request_layout(window, app);
      },
      "must call request_layout only once");
  // Returns an element that has been through measure and prepaint but not paint, so the cases
  // below start one step before painting.
  auto painted = [&] {
    AnyElement e = fresh();
    e.measure({LayoutSpace::exact(Pixels{10}), LayoutSpace::exact(Pixels{10})}, window, app);
    e.prepaint(window, app);
    return e;
  };
  // A second prepaint gives the same message as one with no layout at all: the first has used up
  // the layout state.
  EXPECT_DEATH(painted().prepaint(window, app), "must call request_layout before prepaint");
  EXPECT_DEATH(painted().measure({}, window, app), "cannot measure after painting");
  EXPECT_DEATH(
      {
        AnyElement e = painted();
        e.paint(window, app);
        e.paint(window, app);
      },
      "must call prepaint before paint");
}

// Elements live in an arena that is cleared after the draw. A handle kept from the render callback
// can still be held, but using it in a later phase call must abort instead of reading freed
// storage.
TEST_F(FrameCycleDeathTest, AnElementKeptPastItsFrameIsFatal) {
  std::optional<AnyElement> kept;
  WindowFixture fx([&kept](Window&, App&) {
    AnyElement element = into_any_element(Empty{});
    // Filled during the fixture's first draw, so the arena has been cleared by the time the test
    // uses it.
    if (!kept) kept.emplace(into_any_element(Empty{}));
    return element;
  });
  EXPECT_DEATH(kept->request_layout(*fx.window, *fx.app),
               "attempted to dereference an ArenaRef after its Arena was cleared");
}

// A unique id is the path of ids from the view down to the element. An element without an id gets
// no unique id and adds nothing to the stack.
TEST(FrameCycle, ElementIdsFormTheUniqueIdAndTheStackReturnsToDepth) {
  std::vector<std::string> seen;
  auto log = std::make_shared<ProbeLog>();
  WindowFixture fx([&](Window&, App&) {
    Probe inner{"inner", log, sized(10, 10)};
    inner.element_id = ElementId::integer(7);
    inner.on_prepaint = [&seen](const std::optional<UniqueElementId>& id, Window& w, App&) {
      seen.push_back(id ? id->debug() : "none");
      seen.push_back(std::to_string(w.element_id_stack().size()));
    };
    Probe anonymous{"anonymous", log, sized(10, 10)};
    anonymous.on_prepaint = [&seen](const std::optional<UniqueElementId>& id, Window& w, App&) {
      seen.push_back(id ? id->debug() : "none");
      seen.push_back(std::to_string(w.element_id_stack().size()));
    };
    std::vector<AnyElement> children;
    children.push_back(into_any_element(std::move(inner)));
    children.push_back(into_any_element(std::move(anonymous)));
    Probe outer{"outer", log, sized(100, 100), std::move(children)};
    outer.element_id = ElementId::name(SharedString::from_static("list"));
    return into_any_element(std::move(outer));
  });
  // The path starts with the id of the root view, which is known only once the fixture exists.
  std::string view = ElementId::view(fx.root->entity_id()).debug();
  // The inner probe sees three entries: view, "list" and 7. Its anonymous sibling sees two, which
  // also shows that the 7 was popped before the sibling's prepaint.
  EXPECT_THAT(seen, ElementsAre("UniqueElementId([" + view + ", Name(\"list\"), Integer(7)])", "3", "none", "2"));
  EXPECT_TRUE(fx.window->element_id_stack().empty());
}

}  // namespace
}  // namespace dore
