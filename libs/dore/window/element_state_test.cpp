/*
 * Checks how a window carries state from frame to frame under an element's id path, and how ids
 * compare. CounterTree's probes add one to a stored count at each prepaint and log it, so the
 * tests read the creation, survival and loss of state from the sequence of counts. The later tests
 * call the window's state functions directly, outside a draw, or compare ids without a window.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "dore/element/empty.h"
#include "dore/test_support/probe_element.h"

namespace dore {
namespace {

using test::Probe;
using test::ProbeLog;
using test::sized;
using test::WindowFixture;
using ::testing::ElementsAre;

// A tree of counters: each probe with an id counts the frames it was drawn in, in its element
// state. `shown` picks which ids are drawn; two ids under different parents are told apart.
struct CounterTree {
  std::vector<std::string> shown = {"a"};
  std::vector<std::string> seen;  // "id=count" per prepaint
  bool same_id_twice = false;

  // The probes keep a pointer to this tree, so it is declared before the window that draws it.
  AnyElement build(const std::shared_ptr<ProbeLog>& log) {
    std::vector<AnyElement> children;
    auto counter = [&](const std::string& name) {
      Probe probe(name, log, sized(10, 10));
      probe.element_id = ElementId::name(SharedString(name));
      probe.on_prepaint = [this, name](const std::optional<UniqueElementId>& id, Window& window, App&) {
        // The id is present because element_id was set above. The callback returns the result
        // first and the state to keep second; a missing state counts as 0, so the first draw gives
        // 1.
        int count = window.with_element_state<int>(*id, [](std::optional<int> state, Window&) {
          int next = state.value_or(0) + 1;
          return std::pair{next, next};
        });
        seen.push_back(name + "=" + std::to_string(count));
      };
      return probe;
    };
    for (const std::string& name : shown) children.push_back(into_any_element(counter(name)));
    // The same name under the same parent yields the same id path as the first "a".
    if (same_id_twice) children.push_back(into_any_element(counter("a")));
    return into_any_element(Probe("root", log, sized(100, 100), std::move(children)));
  }
};

TEST(ElementState, KeptAcrossFramesByIdAndDroppedWhenNotDrawn) {
  auto log = std::make_shared<ProbeLog>();
  CounterTree tree;
  WindowFixture fx([&](Window&, App&) { return tree.build(log); });
  auto redraw = [&] {
    fx.window->refresh();
    fx.frame();
  };
  redraw();
  tree.shown = {"b"};
  redraw();  // "a" is not drawn: its state goes at this swap
  tree.shown = {"a", "b"};
  redraw();
  // The fixture's own first frame gives a=1 and the first redraw a=2. The frame with only "b"
  // discards the state of "a", which therefore restarts at 1 while "b" goes on to 2.
  EXPECT_THAT(tree.seen, ElementsAre("a=1", "a=2", "b=1", "a=1", "b=2"));
}

TEST(ElementState, TheSamePathTwiceInOneFrameSharesOneState) {
  auto log = std::make_shared<ProbeLog>();
  CounterTree tree;
  tree.same_id_twice = true;
  WindowFixture fx([&](Window&, App&) { return tree.build(log); });
  // The second probe reads what the first stored moments earlier in the same frame.
  EXPECT_THAT(tree.seen, ElementsAre("a=1", "a=2"));
}

TEST(ElementState, OptionalFormWithoutIdStoresNothing) {
  std::vector<bool> had_state;
  WindowFixture fx([](Window&, App&) { return into_any_element(Empty{}); });
  for (int i = 0; i < 2; ++i) {
    // The outer optional is empty when there is no id, the inner one when an id has no state yet.
    // The returned 5 is not kept, so the second round sees no state either.
    int result = fx.window->with_optional_element_state<int>(std::nullopt,
                                                             [&](std::optional<std::optional<int>> state, Window&) {
                                                               had_state.push_back(state.has_value());
                                                               return std::pair{1, std::optional<int>(5)};
                                                             });
    EXPECT_EQ(result, 1);
  }
  EXPECT_THAT(had_state, ElementsAre(false, false));
}

using ElementStateDeathTest = ::testing::Test;

// GoogleTest runs suites whose names end in DeathTest before the others.
TEST_F(ElementStateDeathTest, MisuseIsFatal) {
  WindowFixture fx([](Window&, App&) { return into_any_element(Empty{}); });
  Window& window = *fx.window;
  std::vector<ElementId> path{ElementId::integer(1)};
  UniqueElementId id(path);
  window.with_element_state<int>(id, [](std::optional<int>, Window&) { return std::pair{0, 3}; });
  // With an id the callback must hand back a state, so returning an empty one ends the process.
  EXPECT_DEATH(window.with_optional_element_state<int>(id,
                                                       [](std::optional<std::optional<int>>, Window&) {
                                                         return std::pair{0, std::optional<int>()};
                                                       }),
               "element_state should be present when element_id is provided");
  // Nothing is being drawn here, so there is no current view to return.
  EXPECT_DEATH((void)window.current_view(), "");
}

TEST(ElementId, EqualityFollowsTheVariants) {
  EXPECT_NE(ElementId::name(SharedString("x")), ElementId::named_integer(SharedString("x"), 0));
  EXPECT_NE(ElementId(ElementId::CodeLocation{SharedString("f.cpp"), 3, 1}),
            ElementId(ElementId::CodeLocation{SharedString("f.cpp"), 3, 2}));
  ElementId first = ElementId::named_child(ElementId::integer(4), SharedString("row"));
  ElementId second = ElementId::named_child(ElementId::integer(4), SharedString("row"));
  EXPECT_EQ(first, second);
  // Equal ids must hash alike, or a hashed lookup would miss state stored under an equal id built
  // in another frame.
  EXPECT_EQ(first.hash(), second.hash());
  EXPECT_EQ(ElementId::path("a//b"), ElementId::path("a/b"));
  std::vector<ElementId> left{ElementId::integer(1), ElementId::integer(2)};
  std::vector<ElementId> right{ElementId::integer(3), ElementId::integer(2)};
  // Both paths end in 2, so the comparison has to cover the parents too.
  EXPECT_NE(UniqueElementId(left), UniqueElementId(right));
}

}  // namespace
}  // namespace dore
