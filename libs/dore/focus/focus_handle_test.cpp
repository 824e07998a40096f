/*
 * Checks focus handles and the map behind them: how ids are numbered, how copies and drops move a
 * slot's count, and what a stale id can still do. Each test builds its own map, so its first
 * handle gets slot 1 at version 1. A drop to zero only marks the slot; release_dropped frees it,
 * and its result shows which counts reached zero.
 */
#include "dore/focus/focus_handle.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace dore {
namespace {

TEST(FocusHandle, NewHandlesGetFreshOddIds) {
  auto map = std::make_shared<FocusMap>();
  FocusHandle a = FocusHandle::create(map);
  FocusHandle b = FocusHandle::create(map);
  EXPECT_EQ(a.id(), (FocusId{1, 1}));
  EXPECT_EQ(b.id(), (FocusId{2, 1}));
  EXPECT_EQ(a.tab_index(), 0);
  EXPECT_FALSE(a.tab_stop());
  EXPECT_EQ(map->live_count(), 2u);
  EXPECT_EQ(a.debug(), "FocusHandle(FocusId(1v1))");
}

TEST(FocusHandle, DroppedSlotResolvesUntilReleasedThenIsReusedWithAHigherVersion) {
  auto map = std::make_shared<FocusMap>();
  FocusId id;
  {
    FocusHandle a = FocusHandle::create(map);
    id = a.id();
    FocusHandle copy = a;
    EXPECT_TRUE(FocusHandle::for_id(id, map).has_value());
  }
  // Count zero: no new handle can be made, but the slot is not free yet.
  EXPECT_FALSE(FocusHandle::for_id(id, map).has_value());
  // The scope's end took the count to zero, yet the slot is still included, because live_count
  // falls only in release_dropped.
  EXPECT_EQ(map->live_count(), 1u);
  EXPECT_EQ(map->release_dropped(), (std::vector<FocusId>{id}));
  EXPECT_EQ(map->live_count(), 0u);
  EXPECT_TRUE(map->release_dropped().empty());
  FocusHandle reused = FocusHandle::create(map);
  // Freeing takes the version from 1 to 2 and reuse makes it odd again, 3, so the old id 1v1 no
  // longer matches.
  EXPECT_EQ(reused.id(), (FocusId{id.index, id.version + 2}));
  EXPECT_FALSE(FocusHandle::for_id(id, map).has_value());
}

TEST(FocusHandle, LiveHandlesAreNeverReleased) {
  auto map = std::make_shared<FocusMap>();
  FocusHandle kept = FocusHandle::create(map);
  { FocusHandle dropped = FocusHandle::create(map); }
  std::vector<FocusId> freed = map->release_dropped();
  ASSERT_EQ(freed.size(), 1u);
  EXPECT_NE(freed[0], kept.id());
  EXPECT_TRUE(map->resolves(kept.id()));
}

TEST(FocusHandle, FromIdTreatsVersionZeroAsNoFocus) {
  auto map = std::make_shared<FocusMap>();
  FocusHandle a = FocusHandle::create(map);
  EXPECT_FALSE(FocusHandle::from_id(std::nullopt, map));
  EXPECT_FALSE(FocusHandle::from_id(FocusId{a.id().index, 0}, map));
  EXPECT_FALSE(FocusHandle::from_id(FocusId{0, 0}, map));
  EXPECT_FALSE(FocusHandle::from_id(FocusId{40, 1}, map));
  EXPECT_TRUE(FocusHandle::from_id(a.id(), map));
}

TEST(FocusHandle, TabFieldsGoToTheSlotAndClonesReadThem) {
  auto map = std::make_shared<FocusMap>();
  FocusHandle a = FocusHandle::create(map);
  FocusHandle before = a;
  a = std::move(a).tab_index(5).tab_stop(true);
  EXPECT_EQ(a.tab_index(), 5);
  EXPECT_EQ(before.tab_index(), 0);  // a copy keeps its own value until cloned again
  FocusHandle after = before;
  EXPECT_EQ(after.tab_index(), 5);
  EXPECT_TRUE(after.tab_stop());
  a.set_tab_index(-1);
  EXPECT_EQ(FocusHandle::for_id(a.id(), map)->tab_index(), -1);
}

TEST(FocusHandle, SettersOnAStaleIdChangeOnlyTheHandle) {
  auto map = std::make_shared<FocusMap>();
  FocusId old;
  { old = FocusHandle::create(map).id(); }
  map->release_dropped();
  FocusHandle reused = FocusHandle::create(map);
  // The old id is 1v1 and the reused slot is 1v3, so the versions differ and the write is dropped.
  map->set_tab_index(old, 9);
  EXPECT_EQ(FocusHandle::for_id(reused.id(), map)->tab_index(), 0);
}

TEST(FocusHandle, CountsStayExactAcrossThreads) {
  auto map = std::make_shared<FocusMap>();
  FocusHandle a = FocusHandle::create(map);
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < 1000; ++i) {
        FocusHandle copy = a;
        std::optional<FocusHandle> other = FocusHandle::for_id(a.id(), map);
        EXPECT_TRUE(other.has_value());
      }
    });
  }
  for (std::thread& t : threads) t.join();
  // The handle a holds one count throughout, so no thread's drop can be the one that reaches zero.
  EXPECT_TRUE(map->release_dropped().empty());
  FocusId id = a.id();
  { FocusHandle gone = std::move(a); }
  // One drop must be enough here: a single lost decrement among the 8000 copies would keep the
  // count above zero and leave this list empty.
  EXPECT_EQ(map->release_dropped(), (std::vector<FocusId>{id}));
}

TEST(FocusHandleDeathTest, DroppingAHandleOfAFreedSlotStops) {
  auto map = std::make_shared<FocusMap>();
  // A new map holds only slot 0, so index 7 names nothing and release panics. The message is
  // matched as a regular expression, hence the escaped parentheses.
  EXPECT_DEATH(map->release(FocusId{7, 1}), "dropped a focus handle whose slot is gone: FocusId\\(7v1\\)");
}

}  // namespace
}  // namespace dore
