/*
 * Checks how HistoryManager groups, undoes, redoes and drops entries, using integers as values.
 * The Fixture's clock stands still until a test calls wait, so the gaps between pushes are exact.
 * Its undo and redo collect the applied values, and each expectation therefore states both which
 * entries form a group and in what order they come back.
 */
#include "vara-history/history/history_manager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <vector>

namespace vara_history {
namespace {

using namespace std::chrono_literals;

// A manager over a clock the test moves, grouping within one second.
struct Fixture {
  // Shared, so that wait moves the very time point the manager's clock reads. It must be declared
  // before history, whose constructor already calls the clock.
  std::shared_ptr<std::chrono::steady_clock::time_point> now =
      std::make_shared<std::chrono::steady_clock::time_point>(std::chrono::steady_clock::time_point{} + 100s);
  HistoryManager<int> history{1s, 1000, [now = now] { return *now; }};

  void wait(std::chrono::steady_clock::duration d) { *now += d; }
  std::vector<int> undo() {
    std::vector<int> applied;
    history.undo([&](int v) {
      EXPECT_TRUE(history.is_suspended());
      applied.push_back(v);
    });
    // The flag must be down again even after an undo that found nothing to take back.
    EXPECT_FALSE(history.is_suspended());
    return applied;
  }
  std::vector<int> redo() {
    std::vector<int> applied;
    history.redo([&](int v) { applied.push_back(v); });
    return applied;
  }
};

TEST(HistoryManager, GroupsPushesWithinTheInterval) {
  Fixture f;
  // The manager read its clock when it was built, so this push comes 0 s later and stays in group
  // 0; 2 and 3 join it, and 4 opens group 1.
  f.history.push(1);
  f.wait(500ms);
  f.history.push(2);
  f.wait(1s);  // exactly the interval: same group
  f.history.push(3);
  f.wait(1s + 1ns);
  f.history.push(4);
  EXPECT_EQ(f.undo(), std::vector<int>{4});
  // 1 and 3 lie 1.5 s apart and still share a group, because each push is measured from the one
  // before it.
  EXPECT_EQ(f.undo(), (std::vector<int>{3, 2, 1}));
  EXPECT_EQ(f.undo(), std::vector<int>{});
  EXPECT_EQ(f.redo(), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(f.redo(), std::vector<int>{4});
  EXPECT_EQ(f.redo(), std::vector<int>{});
  EXPECT_EQ(f.history.undo_stack().size(), 4u);
}

TEST(HistoryManager, AnEditAfterUndoClearsRedoAndStartsAGroup) {
  Fixture f;
  f.history.push(1);
  f.history.push(2);
  EXPECT_EQ(f.undo(), (std::vector<int>{2, 1}));
  f.history.push(3);  // within the interval of the last push, but after an undo
  EXPECT_TRUE(f.history.redo_stack().empty());
  EXPECT_EQ(f.redo(), std::vector<int>{});
  // Follows 3 with no time passed and no undo between them, so it joins the group that 3 opened.
  f.history.push(4);
  EXPECT_EQ(f.undo(), (std::vector<int>{4, 3}));
  EXPECT_EQ(f.redo(), (std::vector<int>{3, 4}));
  f.history.push(5);  // after a redo: its own group
  // The clock has not moved here, so the redo alone is what parts 5 from 3 and 4.
  EXPECT_EQ(f.undo(), std::vector<int>{5});
  EXPECT_EQ(f.undo(), (std::vector<int>{4, 3}));
}

TEST(HistoryManager, DropsTheOldestEntryAtTheLimit) {
  Fixture f;
  for (int i = 0; i < 1001; ++i) {
    f.history.push(i);
    f.wait(2s);
  }
  ASSERT_EQ(f.history.undo_stack().size(), 1000u);
  // The limit counts entries: the push of 1000 finds 1000 of them (0 to 999) and drops the 0.
  EXPECT_EQ(f.history.undo_stack().front().value, 1);
  HistoryManager<int> tiny(std::nullopt, 0);  // a limit below 1 keeps one entry
  tiny.push(1);
  tiny.push(2);
  // The limit of 0 was raised to 1, so the push of 2 found the stack full and dropped 1.
  ASSERT_EQ(tiny.undo_stack().size(), 1u);
  EXPECT_EQ(tiny.undo_stack().front().value, 2);
}

TEST(HistoryManager, NoIntervalMeansEveryPushIsAGroup) {
  // Runs on the default steady clock, since without an interval the elapsed time has no say.
  HistoryManager<int> history(std::nullopt, 10);
  history.push(1);
  history.push(2);
  std::vector<int> applied;
  history.undo([&](int v) { applied.push_back(v); });
  EXPECT_EQ(applied, std::vector<int>{2});
}

}  // namespace
}  // namespace vara_history
