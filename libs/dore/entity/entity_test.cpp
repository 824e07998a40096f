/*
 * Drives entities through an App on a test platform, and the handle table on its own for the leak
 * report. Dropping the last handle only records the drop; the value leaves the store at a later
 * flush_effects, so the tests check before and after that call. A queued creation effect also
 * holds a handle until the first flush, so a count of one shows only after it. Death tests run
 * their statement in a child process, which leaves the parent's entities usable for the next
 * check.
 */
#include "dore/entity/entity_map.h"

#include <gtest/gtest.h>

#include <optional>
#include <thread>

#include "dore/app/app.h"
#include "dore/test_support/test_platform.h"

namespace dore {
namespace {

struct Counter {
  int value = 0;
};
struct Other {};

TEST(TypeId, EqualExactlyForTheSameType) {
  // Constness and references do not make another type for type_id_of.
  EXPECT_EQ(type_id_of<Counter>(), type_id_of<const Counter&>());
  EXPECT_NE(type_id_of<Counter>(), type_id_of<Other>());
  EXPECT_EQ(type_name_of<Counter>(), "dore::{anonymous}::Counter");
}

TEST(EntityId, DebugForm) {
  EXPECT_EQ((EntityId{7, 1}).debug(), "EntityId(7v1)");
  EXPECT_EQ(EntityId::null().debug(), "EntityId(null)");
}

TEST(EntityStore, FirstIdIsOneAndAReusedSlotGetsTheNextOddVersion) {
  App app{std::make_shared<test::TestPlatform>()};
  auto first = app.new_entity<Counter>(Counter{1});
  EXPECT_EQ(first.entity_id(), (EntityId{1, 1}));
  WeakEntity<Counter> weak = first.downgrade();
  { auto gone = std::move(first); }
  // The creation effect still holds a handle at this point, so this one flush both lets go of the
  // last handle and releases the entity. Slot 1 is then free for the next entity, which gets
  // version 3 because even versions stand for a free slot.
  app.flush_effects();
  auto second = app.new_entity<Counter>(Counter{2});
  EXPECT_EQ(second.entity_id(), (EntityId{1, 3}));
  EXPECT_FALSE(weak.upgrade().has_value()) << "an old handle must not reach the entity reusing its slot";
  EXPECT_EQ(app.read(second).value, 2);
}

TEST(EntityStore, CountsFollowStrongHandlesOnly) {
  App app{std::make_shared<test::TestPlatform>()};
  auto entity = app.new_entity<Counter>(Counter{});
  auto& counts = *app.entity_map().ref_counts();
  EXPECT_EQ(counts.count(entity.entity_id()), 2u) << "the queued creation effect holds a handle";
  app.flush_effects();
  EXPECT_EQ(counts.count(entity.entity_id()), 1u);
  {
    auto copy = entity;
    auto weak = entity.downgrade();
    // The copy raises the count from 1 to 2 and the weak handle adds nothing; the upgrade below
    // makes it 3, with one live record for each strong handle.
    EXPECT_EQ(counts.count(entity.entity_id()), 2u);
    auto upgraded = weak.upgrade();
    EXPECT_EQ(counts.count(entity.entity_id()), 3u);
    EXPECT_EQ(counts.live_handles(entity.entity_id()), 3u);
  }
  EXPECT_EQ(counts.count(entity.entity_id()), 1u);
  EXPECT_EQ(counts.live_handles(entity.entity_id()), 1u);
}

TEST(EntityStore, WeakUpgradeFailsOnceTheLastStrongHandleIsGoneEvenBeforeRelease) {
  App app{std::make_shared<test::TestPlatform>()};
  auto entity = app.new_entity<Counter>(Counter{5});
  // Without this flush the creation effect's handle would keep the entity alive, and the upgrade
  // below would succeed.
  app.flush_effects();
  auto weak = entity.downgrade();
  EntityId id = entity.entity_id();
  { auto gone = std::move(entity); }
  EXPECT_FALSE(weak.upgrade().has_value());
  EXPECT_TRUE(app.entity_map().contains(id)) << "the value stays until the next flush";
  app.flush_effects();
  EXPECT_FALSE(app.entity_map().contains(id));
}

TEST(EntityStore, LastHandleDroppedOnAnotherThreadIsReleasedAtTheNextFlush) {
  App app{std::make_shared<test::TestPlatform>()};
  auto entity = app.new_entity<Counter>(Counter{});
  EntityId id = entity.entity_id();
  int released = 0;
  app.observe_release(entity, [&](Counter&, App&) { ++released; }).detach();
  // The handle's count moves into the thread with it, so the decrement happens there. The join
  // puts that drop before the checks that follow.
  std::thread([handle = std::move(entity)]() mutable { auto gone = std::move(handle); }).join();
  EXPECT_TRUE(app.entity_map().contains(id));
  // The release callback runs in the flush on this thread, not where the handle was dropped, so a
  // plain int is enough for the tally.
  EXPECT_EQ(released, 0);
  app.flush_effects();
  EXPECT_FALSE(app.entity_map().contains(id));
  EXPECT_EQ(released, 1);
}

// Four threads of 2000 rounds add two strong handles a round, so 16000 increments have to be
// matched by 16000 decrements to come back to the one handle held here.
TEST(EntityStore, HandlesClonedAndDroppedOnManyThreadsKeepAnExactCount) {
  App app{std::make_shared<test::TestPlatform>()};
  auto entity = app.new_entity<Counter>(Counter{});
  app.flush_effects();
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&entity] {
      for (int i = 0; i < 2000; ++i) {
        auto copy = entity;
        auto weak = copy.downgrade();
        auto upgraded = weak.upgrade();
      }
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(app.entity_map().ref_counts()->count(entity.entity_id()), 1u);
  // The original handle is alive throughout, so no drop may have been recorded on the way that
  // would make this flush release the entity.
  app.flush_effects();
  EXPECT_TRUE(app.entity_map().contains(entity.entity_id()));
}

TEST(EntityStore, ReadAfterAnUpdateSeesTheNewValue) {
  App app{std::make_shared<test::TestPlatform>()};
  auto entity = app.new_entity<Counter>(Counter{1});
  int returned = entity.update(app, [](Counter& counter, Context<Counter>&) { return counter.value += 41; });
  EXPECT_EQ(returned, 42);
  EXPECT_EQ(entity.read(app).value, 42);
  // Leasing for an update and reading both mark an entity accessed.
  EXPECT_TRUE(app.entity_map().accessed_entities().count(entity.entity_id()));
}

TEST(EntityStore, LenCountsTheValuesHeldAndNoneOutOnALease) {
  App app{std::make_shared<test::TestPlatform>()};
  auto kept = app.new_entity<Counter>(Counter{});
  // Held in an optional so that reset() can drop the handle in the middle of the test.
  std::optional<Entity<Counter>> dropped = app.new_entity<Counter>(Counter{});
  app.flush_effects();
  EXPECT_EQ(app.entity_map().len(), 2u);
  std::size_t during_update = 0;
  kept.update(app, [&](Counter&, Context<Counter>& cx) { during_update = cx->entity_map().len(); });
  EXPECT_EQ(during_update, 1u) << "the leased value is out of the store";
  EXPECT_EQ(app.entity_map().len(), 2u) << "the value is back";
  dropped.reset();
  app.flush_effects();
  EXPECT_EQ(app.entity_map().len(), 1u) << "a released value leaves the store";
}

// The outer update has taken the value out of its slot, so the inner access finds the slot empty.
// The three ways in differ in their message: a read says "cannot read", an update "cannot lease"
// and a borrow "cannot update".
TEST(EntityStoreDeath, ReadingOrLeasingAnEntityDuringItsOwnUpdateStops) {
  App app{std::make_shared<test::TestPlatform>()};
  auto entity = app.new_entity<Counter>(Counter{});
  EXPECT_DEATH(entity.update(app, [&](Counter&, Context<Counter>& cx) { (void)entity.read(cx); }),
               "cannot read dore::\\{anonymous\\}::Counter while it is already being updated");
  EXPECT_DEATH(entity.update(app, [&](Counter&, Context<Counter>& cx) { entity.update(cx, [](Counter&, auto&) {}); }),
               "cannot lease dore::\\{anonymous\\}::Counter while it is already being updated");
  EXPECT_DEATH(entity.update(app, [&](Counter&, Context<Counter>& cx) { auto b = cx->borrow_mut(entity); }),
               "cannot update dore::\\{anonymous\\}::Counter while it is already being updated");
}

// Two local types of two lambdas print the same name, so only the tag tells them apart.
auto first_twin = [] {
  struct Twin {
    int value = 0;
  };
  return Twin{};
};
auto second_twin = [] {
  struct Twin {
    int value = 0;
  };
  return Twin{};
};
using FirstTwin = decltype(first_twin());
using SecondTwin = decltype(second_twin());

// The typed handles are built from untyped ones without a check; the mismatch is caught at the
// value, when the store compares its type tag. The message is the same as for a value that is out,
// since both cases share one branch.
TEST(EntityStoreDeath, AHandleNamingAnotherTypeStopsReadsAndUpdates) {
  static_assert(type_name_of<FirstTwin>() == type_name_of<SecondTwin>());
  ASSERT_NE(type_id_of<FirstTwin>(), type_id_of<SecondTwin>());
  App app{std::make_shared<test::TestPlatform>()};
  auto counter = app.new_entity<Counter>(Counter{3});
  auto twin = app.new_entity<FirstTwin>(FirstTwin{});
  Entity<Other> other(counter.any());
  Entity<SecondTwin> wrong_twin(twin.any());
  EXPECT_DEATH((void)other.read(app), "cannot read dore::\\{anonymous\\}::Other while it is already being updated");
  EXPECT_DEATH(other.update(app, [](Other&, Context<Other>&) {}),
               "cannot lease dore::\\{anonymous\\}::Other while it is already being updated");
  EXPECT_DEATH({ auto b = app.borrow_mut(other); },
               "cannot update dore::\\{anonymous\\}::Other while it is already being updated");
  EXPECT_DEATH((void)wrong_twin.read(app), "cannot read .*Twin while it is already being updated");
  EXPECT_DEATH(wrong_twin.update(app, [](SecondTwin&, Context<SecondTwin>&) {}),
               "cannot lease .*Twin while it is already being updated");
  // The handles of the right types still reach their values.
  EXPECT_EQ(counter.read(app).value, 3);
  EXPECT_EQ(twin.update(app, [](FirstTwin& value, Context<FirstTwin>&) { return value.value += 1; }), 1);
}

// The lease is the last local made and so the first destroyed. It still holds its value and no
// exception is unwinding, which is what not_ended() stops on.
TEST(EntityStoreDeath, ALeaseThatIsNeverEndedStops) {
  EXPECT_DEATH(
      {
        App app{std::make_shared<test::TestPlatform>()};
        auto entity = app.new_entity<Counter>(Counter{});
        auto lease = app.entity_map().lease(entity);
      },
      "Leases must be ended with EntityMap::end_lease");
}

TEST(EntityStore, EndingAStaleLeaseLeavesTheNewerEntityAlone) {
  App app{std::make_shared<test::TestPlatform>()};
  auto old_entity = app.new_entity<Counter>(Counter{1});
  // The flush finds slot 1 empty, moves it from version 1 to 2 and remembers id 1v1. The newer
  // entity then takes the slot as 1v3, and ending the old lease sends its value to the released
  // list instead of the slot.
  EntityLease lease = app.entity_map().lease(old_entity);
  { auto gone = std::move(old_entity); }
  app.flush_effects();  // frees the slot; the leased value is not in the store
  auto newer = app.new_entity<Counter>(Counter{2});
  // If the slot were not reused, the check below would hold without testing anything.
  ASSERT_EQ(newer.entity_id().index, lease.entity_id().index);
  app.entity_map().end_lease(std::move(lease));
  EXPECT_EQ(app.read(newer).value, 2);
}

TEST(EntityStore, BorrowMutNotifiesWhenTheGuardEnds) {
  App app{std::make_shared<test::TestPlatform>()};
  auto entity = app.new_entity<Counter>(Counter{});
  int notified = 0;
  auto sub = app.observe(entity, [&](Entity<Counter>, App&) { ++notified; });
  app.flush_effects();
  {
    // The inner block ends the guard before the flush, so the observer's notification is queued in
    // time to be delivered by it.
    auto counter = app.borrow_mut(entity);
    counter->value = 9;
  }
  app.flush_effects();
  EXPECT_EQ(notified, 1);
  EXPECT_EQ(app.read(entity).value, 9);
}

TEST(LeakDetector, OneRecordPerLiveHandleWithTheTypeNameInTheReport) {
  auto counts = std::make_shared<EntityRefCounts>();
  EntityId id = counts->reserve();
  // Takes over the count of one that reserve() made, so the copy below brings the live handles to
  // two.
  auto first = AnyEntity::adopt(id, type_id_of<Counter>(), counts, type_name_of<Counter>());
  auto second = first;
  std::string report = counts->leak_report();
  EXPECT_NE(report.find("Leaked handle for entity dore::{anonymous}::Counter (EntityId(1v1))"), std::string::npos);
  EXPECT_EQ(counts->live_handles(id), 2u);
  // Follows the environment the tests run in: an unset or empty variable means that no backtrace
  // is expected.
  bool backtraces = std::getenv("LEAK_BACKTRACE") && *std::getenv("LEAK_BACKTRACE");
  EXPECT_EQ(counts->handle_has_backtrace(id, first.handle_id()), backtraces);
  { auto gone = std::move(second); }
  { auto gone = std::move(first); }
  // Each handle removes its own record as it goes, so the report is empty after the second.
  EXPECT_EQ(counts->leak_report(), "");
}

TEST(LeakDetectorDeath, EveryHandleCarriesABacktraceWhenLeakBacktraceIsSet) {
  // The death-test child runs this alone from a fresh start, so the variable is read there first.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The variable is set only in the child, so the other tests keep their environment. The child
  // exits with 0 only if both the adopted handle and its copy carry a backtrace and the report no
  // longer prints the hint to export the variable.
  EXPECT_EXIT(
      {
        setenv("LEAK_BACKTRACE", "1", 1);
        auto counts = std::make_shared<EntityRefCounts>();
        EntityId id = counts->reserve();
        auto handle = AnyEntity::adopt(id, type_id_of<Counter>(), counts, type_name_of<Counter>());
        auto copy = handle;
        bool both =
            counts->handle_has_backtrace(id, handle.handle_id()) && counts->handle_has_backtrace(id, copy.handle_id());
        bool resolved = counts->leak_report().find("(export LEAK_BACKTRACE") == std::string::npos;
        std::exit(both && resolved ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace dore
