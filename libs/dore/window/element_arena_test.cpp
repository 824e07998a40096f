#include <memory>

#include <gtest/gtest.h>

#include "dore/element/empty.h"
#include "dore/test_support/probe_element.h"

namespace dore {
namespace {

using test::WindowFixture;

// An Empty that counts its drops (moved-from copies do not count).
struct Counted : Empty {
  explicit Counted(std::shared_ptr<int> drops) : drops(std::move(drops)) {}
  Counted(Counted&&) noexcept = default;
  ~Counted() {
    if (drops) ++*drops;
  }
  std::shared_ptr<int> drops;
};

TEST(ElementArena, ADrawAllocatesInTheAppsArenaAndItsTokenClearsOnlyThat) {
  auto drawn_drops = std::make_shared<int>(0);
  WindowFixture fx([&](Window&, App&) { return into_any_element(Counted(drawn_drops)); });
  EXPECT_EQ(*drawn_drops, 1) << "the first frame's element is dropped once the frame is over";

  // Made outside any draw: in the thread's own arena, which no draw clears.
  auto outside_drops = std::make_shared<int>(0);
  AnyElement before = into_any_element(Counted(outside_drops));
  fx.window->refresh();
  fx.frame();
  AnyElement after = into_any_element(Counted(outside_drops));
  fx.window->refresh();
  fx.frame();

  EXPECT_EQ(*drawn_drops, 3);
  EXPECT_EQ(*outside_drops, 0);
  EXPECT_NE(before.downcast<Counted>(), nullptr);
  EXPECT_NE(after.downcast<Counted>(), nullptr);
  ArenaClearNeeded{}.clear();
  EXPECT_EQ(*outside_drops, 2);
}

}  // namespace
}  // namespace dore
