#include "dore/app/flat_set.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <unordered_set>

#include "dore/entity/entity_id.h"

namespace dore {
namespace {

// Collides on purpose: every key of the same residue modulo 8 shares a home, so erasing has to
// move the later keys of long runs back.
struct CoarseHash {
  std::size_t operator()(EntityId id) const { return id.index % 8; }
};

TEST(FlatSet, AgreesWithAHashSetOverRandomInsertsAndErases) {
  FlatSet<EntityId, CoarseHash> set(EntityId::null());
  std::unordered_set<EntityId> expected;
  std::mt19937 random(7);
  for (int step = 0; step < 20000; ++step) {
    EntityId id{static_cast<std::uint32_t>(random() % 200), 1};
    if (random() % 3 == 0) {
      EXPECT_EQ(set.erase(id), expected.erase(id) == 1);
    } else {
      EXPECT_EQ(set.insert(id), expected.insert(id).second);
    }
    ASSERT_EQ(set.size(), expected.size());
  }
  for (std::uint32_t index = 0; index < 200; ++index) {
    EntityId id{index, 1};
    EXPECT_EQ(set.contains(id), expected.count(id) == 1) << index;
  }
  set.clear();
  EXPECT_TRUE(set.empty());
  EXPECT_FALSE(set.contains(EntityId{3, 1}));
}

}  // namespace
}  // namespace dore
