#include "dore/app/pending_notifications.h"

#include <gtest/gtest.h>

#include <random>
#include <set>

#include "dore/entity/entity_id.h"

namespace dore {
namespace {

// Indices shared by several versions, stale ids, even versions, the null id and an index beyond
// the array: the set answers as an ordinary set of ids would (the null id is never pending).
TEST(PendingNotifications, AgreesWithASetOfIdsOverRandomInsertsAndErases) {
  PendingNotifications pending;
  std::set<EntityId> expected;
  std::mt19937 random(11);
  const std::uint32_t versions[] = {1, 3, 5, 2};
  for (int step = 0; step < 20000; ++step) {
    EntityId id{static_cast<std::uint32_t>(random() % 40), versions[random() % 4]};
    if (step % 97 == 0) id = EntityId{(std::uint32_t{1} << 24) + 5, 1};
    if (random() % 3 == 0) {
      pending.erase(id);
      expected.erase(id);
    } else {
      EXPECT_EQ(pending.insert(id), expected.insert(id).second) << id.debug();
    }
    ASSERT_EQ(pending.contains(id), expected.count(id) == 1) << id.debug();
  }
  for (std::uint32_t index = 0; index < 40; ++index) {
    for (std::uint32_t version : versions) {
      EntityId id{index, version};
      EXPECT_EQ(pending.contains(id), expected.count(id) == 1) << id.debug();
    }
  }
  EXPECT_FALSE(pending.insert(EntityId::null()));
  EXPECT_FALSE(pending.contains(EntityId::null()));
}

// A kept place is answered for its id's version and the epoch it was kept in, pending or not,
// until the index keeps another; ids beyond the array keep nothing.
TEST(PendingNotifications, AKeptPlaceIsAnsweredOnlyForItsVersionAndEpoch) {
  PendingNotifications<int> pending;
  int place = 0;
  int other_place = 0;
  const EntityId id{3, 5};
  ASSERT_TRUE(pending.insert(id));
  pending.keep_place(id, &place, 7);
  struct Case {
    EntityId id;
    std::uint64_t epoch;
    int* expected;
  };
  const Case cases[] = {
      {id, 7, &place},           {id, 8, nullptr}, {EntityId{3, 7}, 7, nullptr}, {EntityId{3, 4}, 7, nullptr},
      {EntityId{2, 5}, 7, nullptr}, {EntityId{(std::uint32_t{1} << 24) + 5, 5}, 7, nullptr},
  };
  for (const Case& c : cases) EXPECT_EQ(pending.take(c.id, c.epoch), c.expected) << c.id.debug() << " " << c.epoch;
  EXPECT_FALSE(pending.contains(id)) << "taking erases";
  EXPECT_TRUE(pending.insert(id));
  EXPECT_EQ(pending.take(id, 7), &place);
  pending.keep_place(EntityId{3, 7}, &other_place, 9);
  EXPECT_EQ(pending.take(id, 7), nullptr);
  EXPECT_EQ(pending.take(EntityId{3, 7}, 9), &other_place);
}

}  // namespace
}  // namespace dore
