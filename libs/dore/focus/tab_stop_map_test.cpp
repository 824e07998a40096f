#include "dore/focus/tab_stop_map.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>

#include "dore/focus/focus_tab.h"

namespace dore {
namespace {

struct Stop {
  std::int64_t tab_index;
  bool tab_stop;
};

// Handles h[0..n) inserted in order with the given tab indexes and tab-stop flags.
struct Fixture {
  std::shared_ptr<FocusMap> focus_map = std::make_shared<FocusMap>();
  std::vector<FocusHandle> h;
  TabStopMap map;

  explicit Fixture(std::initializer_list<Stop> stops) {
    for (Stop s : stops) {
      h.push_back(FocusHandle::create(focus_map).tab_index(s.tab_index).tab_stop(s.tab_stop));
      map.insert(h.back());
    }
  }
  // The index in h of where Tab / Shift+Tab goes from h[from] (-1: nothing focused).
  std::optional<std::size_t> tab(int from, bool forward = true) const {
    std::optional<FocusId> focused;
    if (from >= 0) focused = h[static_cast<std::size_t>(from)].id();
    std::optional<FocusHandle> target = tab_target(map, focused, forward);
    if (!target) return std::nullopt;
    for (std::size_t i = 0; i < h.size(); ++i) {
      if (h[i].id() == target->id()) return i;
    }
    ADD_FAILURE() << "target is none of the handles";
    return std::nullopt;
  }
};

TEST(TabStopMap, OrderByTabIndexThenInsertion) {
  Fixture f({{0, true}, {-1, true}, {2, true}, {0, true}, {1, true}});
  std::vector<std::uint64_t> order;
  for (const TabStopEntry& e : f.map.order().iter()) order.push_back(e.insertion_index());
  EXPECT_EQ(order, (std::vector<std::uint64_t>{1, 0, 3, 4, 2}));
  EXPECT_EQ(f.tab(-1), 1u);
  EXPECT_EQ(f.tab(1), 0u);
  EXPECT_EQ(f.tab(0), 3u);
  EXPECT_EQ(f.tab(3), 4u);
  EXPECT_EQ(f.tab(4), 2u);
}

TEST(TabStopMap, TabAndShiftTabWrap) {
  Fixture f({{0, true}, {0, true}, {0, true}});
  EXPECT_EQ(f.tab(-1, true), 0u);
  EXPECT_EQ(f.tab(-1, false), 2u);
  EXPECT_EQ(f.tab(2, true), 0u);
  EXPECT_EQ(f.tab(0, false), 2u);
  EXPECT_EQ(f.tab(1, false), 0u);
}

TEST(TabStopMap, SingleTabStopStaysFocused) {
  Fixture f({{0, true}});
  EXPECT_EQ(f.tab(0, true), 0u);
  EXPECT_EQ(f.tab(0, false), 0u);
}

TEST(TabStopMap, EntriesThatAreNotTabStopsAreNeverChosen) {
  Fixture f({{0, false}, {0, true}, {0, true}, {0, false}});
  EXPECT_EQ(f.tab(-1, true), 1u);
  EXPECT_EQ(f.tab(-1, false), 2u);
  EXPECT_EQ(f.tab(2, true), 1u);
  EXPECT_EQ(f.tab(1, false), 2u);
  EXPECT_EQ(f.tab(0, true), 1u);  // focus on a non-stop still moves on from its place
  Fixture none({{0, false}, {1, false}});
  EXPECT_EQ(none.tab(-1, true), std::nullopt);
  EXPECT_EQ(none.tab(0, false), std::nullopt);
  Fixture empty({});
  EXPECT_EQ(empty.tab(-1, true), std::nullopt);
}

TEST(TabStopMap, GroupsNestTheirIndexes) {
  // Paths: a [1], b [1, 0] inside group 1, c [2], d [0, 5] inside group 0.
  auto focus_map = std::make_shared<FocusMap>();
  auto make = [&](std::int64_t index) { return FocusHandle::create(focus_map).tab_index(index).tab_stop(true); };
  FocusHandle a = make(1), b = make(0), c = make(2), d = make(5);
  TabStopMap map;
  map.insert(a);
  map.begin_group(1);
  map.insert(b);
  map.end_group();
  map.insert(c);
  map.begin_group(0);
  map.insert(d);
  map.end_group();
  map.end_group();  // an unbalanced end leaves the path empty
  EXPECT_EQ(map.lookup(b.id())->path(), (std::vector<std::int64_t>{1, 0}));
  std::vector<FocusId> order;
  for (const TabStopEntry& e : map.order().iter()) order.push_back(map.handle_at(e.insertion_index())->id());
  EXPECT_EQ(order, (std::vector<FocusId>{d.id(), a.id(), b.id(), c.id()}));
  EXPECT_EQ(map.handle_at(1), std::nullopt);  // the BeginGroup record
}

TEST(TabStopMap, SameHandleTwiceGivesTwoEntriesAndTabContinuesAfterTheLater) {
  auto focus_map = std::make_shared<FocusMap>();
  FocusHandle a = FocusHandle::create(focus_map).tab_stop(true);
  FocusHandle b = FocusHandle::create(focus_map).tab_stop(true);
  FocusHandle c = FocusHandle::create(focus_map).tab_stop(true);
  TabStopMap map;
  map.insert(a);
  map.insert(b);
  map.insert(a);
  map.insert(c);
  std::size_t entries = 0;
  for ([[maybe_unused]] const TabStopEntry& e : map.order().iter()) ++entries;
  EXPECT_EQ(entries, 4u);
  EXPECT_EQ(map.lookup(a.id())->insertion_index(), 2u);
  EXPECT_EQ(tab_target(map, a.id(), true)->id(), c.id());
}

TEST(TabStopMap, FocusNotPaintedThisFrameStartsFromTheFirst) {
  Fixture f({{0, true}, {0, true}});
  FocusHandle unpainted = FocusHandle::create(f.focus_map).tab_stop(true);
  EXPECT_EQ(tab_target(f.map, unpainted.id(), true)->id(), f.h[0].id());
  EXPECT_EQ(tab_target(f.map, unpainted.id(), false)->id(), f.h[1].id());
}

TEST(TabStopMap, RecordedHandlesKeepTheirSlotsLive) {
  auto focus_map = std::make_shared<FocusMap>();
  TabStopMap map;
  FocusId id;
  {
    FocusHandle a = FocusHandle::create(focus_map).tab_stop(true);
    id = a.id();
    map.insert(a);
  }
  EXPECT_TRUE(focus_map->release_dropped().empty());
  EXPECT_EQ(tab_target(map, std::nullopt, true)->id(), id);
  map = TabStopMap();
  EXPECT_EQ(focus_map->release_dropped(), (std::vector<FocusId>{id}));
}

TEST(TabStopMap, ReplayCopiesARangeIntoTheNextFrame) {
  auto focus_map = std::make_shared<FocusMap>();
  FocusHandle a = FocusHandle::create(focus_map).tab_index(3).tab_stop(true);
  FocusHandle b = FocusHandle::create(focus_map).tab_stop(true);
  TabStopMap rendered;
  rendered.insert(a);
  rendered.begin_group(1);
  rendered.insert(b);
  rendered.end_group();
  TabStopMap next;
  next.replay(rendered, 1, 4);
  ASSERT_EQ(next.records().size(), 3u);
  EXPECT_EQ(next.lookup(b.id())->path(), (std::vector<std::int64_t>{1, 0}));
  EXPECT_EQ(next.lookup(a.id()), std::nullopt);
}

// A frame written as a script: a digit inserts a tab stop at that tab index, '-' one that is no
// tab stop, '[' and ']' open and close a trap. Handles are numbered in insertion order.
struct Script {
  std::shared_ptr<FocusMap> focus_map = std::make_shared<FocusMap>();
  std::vector<FocusHandle> h;
  TabStopMap map;

  explicit Script(std::string_view script) {
    for (char c : script) {
      if (c == '[') {
        map.begin_trap();
      } else if (c == ']') {
        map.end_trap();
      } else {
        bool is_stop = c != '-';
        h.push_back(FocusHandle::create(focus_map).tab_index(is_stop ? c - '0' : 0).tab_stop(is_stop));
        map.insert(h.back());
      }
    }
  }
  // Handles reached by `presses` Tabs (Shift+Tabs) from h[from] (-1: nothing focused).
  std::vector<int> walk(int from, bool forward, int presses = 4) const {
    std::vector<int> seen;
    std::optional<FocusId> focused;
    if (from >= 0) focused = h[static_cast<std::size_t>(from)].id();
    for (int i = 0; i < presses; ++i) {
      std::optional<FocusHandle> target = tab_target(map, focused, forward);
      if (!target) break;
      focused = target->id();
      for (std::size_t j = 0; j < h.size(); ++j) {
        if (h[j].id() == target->id()) seen.push_back(static_cast<int>(j));
      }
    }
    return seen;
  }
};

// A trap (an open drawer over the window's controls) keeps Tab to its tab stops in their order;
// a focus outside it, or none, enters at its first or last stop; of several traps, a later one
// (a dialog over the drawer) or an inner one holds.
TEST(TabStopMap, TabKeepsToTheTrapInForce) {
  struct Case {
    const char* script;
    int from;
    bool forward;
    std::vector<int> expected;
  };
  const std::vector<Case> cases{
      {"00[-010]0", 2, true, {3, 5, 4, 3}},  // from the panel, in the trap's own order: [0] before [1]
      {"00[-010]0", 2, false, {4, 5, 3, 4}}, {"00[-010]0", 0, true, {3, 5, 4, 3}},  // from the controls behind the trap
      {"00[-010]0", 6, false, {4, 5, 3, 4}}, {"00[-010]0", -1, true, {3, 5, 4}},
      {"00[-010]0", 1, false, {4, 5}},       {"0[00][00]0", 1, true, {3, 4, 3}},  // the later trap
      {"0[0[00]0]0", 1, true, {2, 3}},                                            // the inner trap
      {"0[0[--]0]0", 0, true, {}},  // no tab stop in the trap: the focus stays
      {"0[0[--]0]0", -1, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.script << " from " << c.from << (c.forward ? " tab" : " shift-tab"));
    int presses = std::max(1, static_cast<int>(c.expected.size()));
    EXPECT_EQ(Script(c.script).walk(c.from, c.forward, presses), c.expected);
  }
}

TEST(TabStopMap, ReplayKeepsTheTraps) {
  Script rendered("0[00]0");
  TabStopMap next;
  next.replay(rendered.map, 0, rendered.map.records().size());
  ASSERT_TRUE(next.trap());
  EXPECT_EQ(next.trap()->begin, 1u);
  EXPECT_EQ(next.trap()->end, 4u);
  EXPECT_EQ(tab_target(next, rendered.h[0].id(), true)->id(), rendered.h[1].id());
}

TEST(TabStopMapDeathTest, HandleAtBeyondTheRecordsStops) {
  TabStopMap map;
  EXPECT_DEATH(map.handle_at(0), "tab stop record 0 is beyond the 0 records of the frame");
}

TEST(FocusTab, ActionsMoveFocusOnlyWhenFocusIsEnabled) {
  Fixture f({{0, true}, {0, true}});
  focus_tab::Tab tab;
  focus_tab::ShiftTab shift_tab;
  EXPECT_EQ(focus_tab::focus_target(tab, f.map, true, f.h[0].id()), f.h[1].id());
  EXPECT_EQ(focus_tab::focus_target(shift_tab, f.map, true, std::nullopt), f.h[1].id());
  EXPECT_EQ(focus_tab::focus_target(tab, f.map, false, f.h[0].id()), std::nullopt);
  EXPECT_EQ(focus_tab::focus_target(no_action::NoAction{}, f.map, true, f.h[0].id()), std::nullopt);
  EXPECT_EQ(tab.name(), "focus_tab::Tab");
  EXPECT_EQ(shift_tab.name(), "focus_tab::ShiftTab");
}

}  // namespace
}  // namespace dore
