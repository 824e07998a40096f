#include "dore/app/app.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "dore/test_support/test_platform.h"
#include "dore/test_support/test_window.h"

namespace dore {
namespace {

struct Model {
  int value = 0;
};
struct Changed {
  std::string text;
};
struct OtherEvent {};
struct Theme {
  int accent = 0;
};

class AppTest : public ::testing::Test {
 protected:
  // Opens a screenless window and hands back a pointer to it (owned by the App).
  test::TestWindow& open_window() {
    test::TestWindow* window = nullptr;
    auto handle = app.open_window(test::TestWindow::builder(&window));
    EXPECT_TRUE(handle.has_value());
    return *window;
  }

  App app{std::make_shared<test::TestPlatform>()};
};

TEST_F(AppTest, ThreeNotifiesInOneUpdateRunObserversOnce) {
  auto model = app.new_entity<Model>(Model{});
  int calls = 0;
  auto sub = app.observe(model, [&](Entity<Model>, App&) { ++calls; });
  app.flush_effects();
  model.update(app, [](Model&, Context<Model>& cx) {
    cx.notify();
    cx.notify();
    cx.notify();
  });
  EXPECT_EQ(app.pending_effect_count(), 1u);
  app.flush_effects();
  EXPECT_EQ(calls, 1);
}

TEST_F(AppTest, AnObserverNotifyingDuringDeliveryCausesExactlyOneMoreRound) {
  auto model = app.new_entity<Model>(Model{});
  int calls = 0;
  auto sub = app.observe(model, [&](Entity<Model> m, App& app) {
    if (++calls == 1) {
      app.notify(m.entity_id());
      app.notify(m.entity_id());
    }
  });
  app.flush_effects();
  app.notify(model.entity_id());
  app.flush_effects();
  EXPECT_EQ(calls, 2);
}

TEST_F(AppTest, ASubscriberRegisteredDuringAFlushNeverSeesTheEffectAlreadyQueued) {
  auto model = app.new_entity<Model>(Model{});
  app.notify(model.entity_id());
  int calls = 0;
  auto sub = app.observe(model, [&](Entity<Model>, App&) { ++calls; });
  app.flush_effects();
  EXPECT_EQ(calls, 0) << "activation is deferred behind the queued notify";
  app.notify(model.entity_id());
  app.flush_effects();
  EXPECT_EQ(calls, 1);
}

TEST_F(AppTest, EffectsAreDeliveredInQueueOrderWithDefersBehindEarlierEffects) {
  auto a = app.new_entity<Model>(Model{});
  auto b = app.new_entity<Model>(Model{});
  std::vector<std::string> order;
  auto sa = app.observe(a, [&](Entity<Model>, App& app) {
    order.push_back("notify a");
    app.defer([&](App&) { order.push_back("defer from a"); });
  });
  auto sb = app.observe(b, [&](Entity<Model>, App&) { order.push_back("notify b"); });
  auto se =
      app.subscribe<Changed>(a, [&](Entity<Model>, const Changed& e, App&) { order.push_back("emit " + e.text); });
  app.flush_effects();
  app.notify(a.entity_id());
  app.defer([&](App&) { order.push_back("defer"); });
  app.emit(a.entity_id(), Changed{"x"});
  app.notify(b.entity_id());
  app.notify(a.entity_id());  // deduplicated: a is already pending
  app.flush_effects();
  EXPECT_EQ(order, (std::vector<std::string>{"notify a", "defer", "emit x", "notify b", "defer from a"}));
}

// A notify of an id that no entity has sits in the queue among the other effects: the null id
// queues nothing, an id with the null index and another version queues a notification that
// reaches no observer. Either way the effects around it run once each, in order.
TEST_F(AppTest, ANotifyOfAnIdWithoutEntityLeavesTheEffectsAroundItInOrder) {
  struct Case {
    EntityId id;
    std::size_t queued;
  };
  for (const Case& c : {Case{EntityId::null(), 2}, Case{EntityId{EntityId::kNullIndex, 4}, 3}}) {
    std::vector<std::string> order;
    app.defer([&](App&) { order.push_back("first"); });
    app.notify(c.id);
    app.defer([&](App&) { order.push_back("second"); });
    EXPECT_EQ(app.pending_effect_count(), c.queued) << c.id.debug();
    app.flush_effects();
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"})) << c.id.debug();
    EXPECT_EQ(app.pending_effect_count(), 0u) << c.id.debug();
  }
}

// An entity notified while it is built (before its value is in the store) and again once it is:
// the two notifies queue one notification, and once that is delivered the next notify queues again.
TEST_F(AppTest, AnEntityNotifiedWhileBuiltAndAgainAfterwardsIsNotifiedOnceThenAgain) {
  auto model = app.new_entity<Model>([](Context<Model>& cx) {
    cx.notify();
    return Model{};
  });
  const std::size_t created_and_notified = app.pending_effect_count();
  app.notify(model.entity_id());
  EXPECT_EQ(app.pending_effect_count(), created_and_notified) << "already pending from the build";
  int calls = 0;
  auto sub = app.observe(model, [&](Entity<Model>, App&) { ++calls; });
  app.flush_effects();
  EXPECT_EQ(calls, 0) << "the observer starts after the queued notification";
  for (int round = 1; round <= 2; ++round) {
    app.notify(model.entity_id());
    app.notify(model.entity_id());
    EXPECT_EQ(app.pending_effect_count(), 1u) << "round " << round;
    app.flush_effects();
    EXPECT_EQ(calls, round);
  }
}

// An entity released with its notification still queued, whose slot a new entity takes before that
// notification is delivered: the old id's delivery reaches nothing, and the new entity starts with
// no notification pending, so its first notify queues and reaches its observer.
TEST_F(AppTest, AnEntityInTheSlotOfOneReleasedWithANotificationQueuedStartsWithNonePending) {
  std::optional<Entity<Model>> old_model(app.new_entity<Model>(Model{}));
  const EntityId old_id = old_model->entity_id();
  int old_calls = 0;
  auto old_sub = app.observe(*old_model, [&](Entity<Model>, App&) { ++old_calls; });
  app.flush_effects();
  std::optional<Entity<Model>> new_model;
  app.defer([&](App&) { old_model.reset(); });
  app.defer([&](App& app) { new_model.emplace(app.new_entity<Model>(Model{})); });
  app.notify(old_id);
  app.flush_effects();
  ASSERT_TRUE(new_model);
  ASSERT_EQ(new_model->entity_id().index, old_id.index);
  ASSERT_NE(new_model->entity_id(), old_id);
  EXPECT_EQ(old_calls, 0);
  int new_calls = 0;
  auto new_sub = app.observe(*new_model, [&](Entity<Model>, App&) { ++new_calls; });
  app.flush_effects();
  app.notify(new_model->entity_id());
  EXPECT_EQ(app.pending_effect_count(), 1u);
  app.flush_effects();
  EXPECT_EQ(new_calls, 1);
}

// Effects still queued when the App goes are dropped undelivered with what they own, also those
// queued by the drop of another.
TEST(App, EffectsQueuedWhenTheAppGoesAreDroppedWithWhatTheyOwn) {
  auto app = std::make_unique<App>(std::make_shared<test::TestPlatform>());
  auto model = app->new_entity<Model>(Model{});
  int ran = 0;
  auto sub = app->observe(model, [&](Entity<Model>, App&) { ++ran; });
  app->flush_effects();
  auto owned = std::make_shared<int>(1);
  auto owned_by_late = std::make_shared<int>(2);
  std::weak_ptr<int> watch = owned;
  std::weak_ptr<int> watch_late = owned_by_late;
  // Dropping this defer queues one more, which owns the second value.
  struct QueuesOnDrop {
    App* app = nullptr;
    std::shared_ptr<int> late;
    int* ran = nullptr;
    ~QueuesOnDrop() {
      if (late) app->defer([late = std::move(late), ran = ran](App&) { ++*ran; });
    }
  };
  app->notify(model.entity_id());
  app->defer([owned = std::move(owned), &ran](App&) { ran += 10; });
  app->notify(model.entity_id());
  auto guard = std::make_shared<QueuesOnDrop>();
  guard->app = app.get();
  guard->late = std::move(owned_by_late);
  guard->ran = &ran;
  app->defer([guard = std::move(guard)](App&) {});
  EXPECT_EQ(app->pending_effect_count(), 3u);
  sub = Subscription();
  app.reset();
  EXPECT_EQ(ran, 0);
  EXPECT_TRUE(watch.expired());
  EXPECT_TRUE(watch_late.expired());
}

TEST_F(AppTest, AnObserverAnsweringFalseOrWhoseEntityIsGoneIsNotCalledAgain) {
  auto model = app.new_entity<Model>(Model{});
  int calls = 0;
  auto sub = app.observe(model, [&](Entity<Model>, App&) { ++calls; });
  app.flush_effects();
  for (int i = 0; i < 3; ++i) {
    app.notify(model.entity_id());
    app.flush_effects();
  }
  EXPECT_EQ(calls, 3);
  sub = Subscription();
  app.notify(model.entity_id());
  app.flush_effects();
  EXPECT_EQ(calls, 3) << "dropping the subscription unsubscribes";
}

// A delivery keeps the place of its entity's observers for the next one; each step below erases
// or makes observer entries (of this entity or another, in a delivery too, or by releasing an
// entity whose index a new one takes) between two deliveries, and only the live observers of the
// notified entity run.
TEST_F(AppTest, ObserversReachedByAKeptPlaceAreTheLiveOnesAfterEntriesComeAndGo) {
  std::vector<std::string> calls;
  auto observer = [&](std::string name) { return [&calls, name](Entity<Model>, App&) { calls.push_back(name); }; };
  auto deliver = [&](EntityId id) {
    calls.clear();
    app.notify(id);
    app.flush_effects();
    return calls;
  };
  using Calls = std::vector<std::string>;
  auto model = app.new_entity<Model>(Model{});
  auto first = app.observe(model, observer("first"));
  app.flush_effects();
  EXPECT_EQ(deliver(model.entity_id()), Calls{"first"});

  // The entity's only observer goes, and its entry with it; a new one makes a new entry.
  first = Subscription();
  auto second = app.observe(model, observer("second"));
  app.flush_effects();
  EXPECT_EQ(deliver(model.entity_id()), Calls{"second"});

  // Another entity's entry goes: this one's observers are found again.
  auto other = app.new_entity<Model>(Model{});
  {
    auto passing = app.observe(other, observer("passing"));
    app.flush_effects();
    EXPECT_EQ(deliver(other.entity_id()), Calls{"passing"});
  }
  EXPECT_EQ(deliver(model.entity_id()), Calls{"second"});
  EXPECT_EQ(deliver(other.entity_id()), Calls{});

  // An observer that drops its own subscription, then notifies its entity again in the same flush.
  std::optional<Subscription> self;
  self = app.observe(other, [&](Entity<Model> entity, App& app) {
    calls.push_back("self");
    self.reset();
    app.notify(entity.entity_id());
  });
  app.flush_effects();
  EXPECT_EQ(deliver(other.entity_id()), Calls{"self"});
  auto late = app.observe(other, observer("late"));
  app.flush_effects();
  EXPECT_EQ(deliver(other.entity_id()), Calls{"late"});

  // A released entity's index goes to a new entity: the old id reaches nothing, the new id its own.
  const EntityId old_id = model.entity_id();
  model = app.new_entity<Model>(Model{});
  app.flush_effects();
  auto reborn = app.new_entity<Model>(Model{});
  auto third = app.observe(reborn, observer("third"));
  app.flush_effects();
  ASSERT_EQ(reborn.entity_id().index, old_id.index);
  ASSERT_NE(reborn.entity_id(), old_id);
  EXPECT_EQ(deliver(old_id), Calls{});
  EXPECT_EQ(deliver(reborn.entity_id()), Calls{"third"});
}

TEST_F(AppTest, EventsReachOnlyListenersOfTheirTypeWhichStaySubscribed) {
  auto model = app.new_entity<Model>(Model{});
  std::vector<std::string> seen;
  int other_calls = 0;
  auto s1 = app.subscribe<Changed>(model, [&](Entity<Model>, const Changed& e, App&) { seen.push_back(e.text); });
  auto s2 = app.subscribe<OtherEvent>(model, [&](Entity<Model>, const OtherEvent&, App&) { ++other_calls; });
  app.flush_effects();
  model.update(app, [](Model&, Context<Model>& cx) {
    cx.emit(Changed{"one"});
    cx.emit(Changed{"two"});  // emits are never deduplicated
  });
  app.flush_effects();
  EXPECT_EQ(seen, (std::vector<std::string>{"one", "two"}));
  EXPECT_EQ(other_calls, 0);
  model.update(app, [](Model&, Context<Model>& cx) { cx.emit(OtherEvent{}); });
  app.flush_effects();
  EXPECT_EQ(other_calls, 1) << "the listener of the other type stayed subscribed";
  EXPECT_EQ(app.event_arena_len(), 0u) << "the events are dropped when the flush ends";
}

TEST_F(AppTest, UnsubscribingAnotherListenerDuringDeliveryStopsItAfterThatDelivery) {
  auto model = app.new_entity<Model>(Model{});
  int second_calls = 0;
  std::optional<Subscription> second;
  auto first = app.subscribe<Changed>(model, [&](Entity<Model>, const Changed&, App&) { second.reset(); });
  second.emplace(app.subscribe<Changed>(model, [&](Entity<Model>, const Changed&, App&) { ++second_calls; }));
  app.flush_effects();
  app.emit(model.entity_id(), Changed{"a"});
  app.flush_effects();
  app.emit(model.entity_id(), Changed{"b"});
  app.flush_effects();
  EXPECT_EQ(second_calls, 1);
}

// An event that marks itself when dropped, so a read after the drop is seen.
struct Tracked {
  explicit Tracked(int value) : value(value) {}
  Tracked(const Tracked& other) : value(other.value) {}
  ~Tracked() { value = -1; }
  volatile int value;
};

TEST_F(AppTest, ANestedFlushDuringAnEventsDeliveryLeavesTheEventReadableForLaterListeners) {
  auto model = app.new_entity<Model>(Model{});
  auto& window = open_window();
  std::vector<int> seen;
  std::size_t stored_during_second = 0;
  auto first = app.subscribe<Tracked>(model, [&](Entity<Model>, const Tracked& e, App& app) {
    seen.push_back(static_cast<int>(e.value));
    // Updating a window runs a complete nested flush.
    EXPECT_TRUE(app.update_window(window.window_handle(), [](WindowLike&, App&) {}).has_value());
  });
  auto second = app.subscribe<Tracked>(model, [&](Entity<Model>, const Tracked& e, App& app) {
    seen.push_back(static_cast<int>(e.value));
    stored_during_second = app.event_arena_len();
  });
  app.flush_effects();
  app.emit(model.entity_id(), Tracked(7));
  app.flush_effects();
  EXPECT_EQ(seen, (std::vector<int>{7, 7}));
  EXPECT_EQ(stored_during_second, 1u) << "the nested flush must not drop the event being delivered";
  EXPECT_EQ(app.event_arena_len(), 0u) << "the outermost flush drops it";
}

TEST(EventArenaDeath, ReadingAnEventAfterItsArenaWasClearedStops) {
  EventArena arena;
  EventBox box = arena.alloc(Changed{"gone"});
  arena.clear();
  EXPECT_DEATH((void)box.get(), "attempted to dereference an ArenaRef after its Arena was cleared");
}

TEST(EventArena, ValuesLargerThanAChunkAndManySmallOnesAreStoredAndDropped) {
  EventArena arena;
  std::vector<EventBox> boxes;
  for (int i = 0; i < 20000; ++i) boxes.push_back(arena.alloc(Changed{std::to_string(i)}));
  struct Big {
    char bytes[EventArena::kChunkSize + 10];
  };
  auto big = std::make_unique<Big>();
  big->bytes[EventArena::kChunkSize] = 'z';
  EventBox big_box = arena.alloc(*big);
  EXPECT_EQ(static_cast<const Changed*>(boxes[12345].get())->text, "12345");
  EXPECT_EQ(static_cast<const Big*>(big_box.get())->bytes[EventArena::kChunkSize], 'z');
  arena.clear();
  EXPECT_FALSE(boxes[0].is_valid());
  EXPECT_EQ(arena.len(), 0u);
}

// A value whose destructor stores another value in the arena, as an event holding the last
// handle of something that emits when it goes would.
struct StoresWhenDropped {
  EventArena* arena;
  std::optional<EventBox>* stored;
  bool armed = true;
  StoresWhenDropped(EventArena* a, std::optional<EventBox>* s) : arena(a), stored(s) {}
  StoresWhenDropped(StoresWhenDropped&& other) noexcept
      : arena(other.arena), stored(other.stored), armed(std::exchange(other.armed, false)) {}
  ~StoresWhenDropped() {
    if (armed) stored->emplace(arena->alloc(Changed{"stored while clearing"}));
  }
};

TEST(EventArena, AValueStoredWhileClearingStaysReadableUntilTheNextClear) {
  EventArena arena;
  std::optional<EventBox> stored;
  EventBox first = arena.alloc(Changed{"first"});
  (void)arena.alloc(StoresWhenDropped(&arena, &stored));
  arena.clear();
  EXPECT_FALSE(first.is_valid());
  ASSERT_TRUE(stored.has_value());
  ASSERT_TRUE(stored->is_valid()) << "a value stored during the clear belongs to the generation after it";
  EventBox later = arena.alloc(Changed{"stored after the clear"});
  EXPECT_EQ(static_cast<const Changed*>(stored->get())->text, "stored while clearing")
      << "the next value must not be written over it";
  EXPECT_EQ(static_cast<const Changed*>(later.get())->text, "stored after the clear");
  EXPECT_EQ(arena.len(), 2u);
  arena.clear();
  EXPECT_FALSE(stored->is_valid());
  EXPECT_FALSE(later.is_valid());
  EXPECT_EQ(arena.len(), 0u);
}

// Counts its drop; a moved-from value counts nothing.
struct CountsDrop {
  int* drops;
  bool armed = true;
  explicit CountsDrop(int* d) : drops(d) {}
  CountsDrop(CountsDrop&& other) noexcept : drops(other.drops), armed(std::exchange(other.armed, false)) {}
  ~CountsDrop() {
    if (armed) ++*drops;
  }
};
struct StoresCountingWhenDropped {
  EventArena* arena;
  CountsDrop stored;
  StoresCountingWhenDropped(EventArena* a, int* drops) : arena(a), stored(drops) {}
  StoresCountingWhenDropped(StoresCountingWhenDropped&&) noexcept = default;
  ~StoresCountingWhenDropped() {
    if (stored.armed) (void)arena->alloc(std::move(stored));
  }
};

TEST(EventArena, AValueStoredWhileTheArenaGoesIsDroppedWithIt) {
  int drops = 0;
  {
    EventArena arena;
    (void)arena.alloc(StoresCountingWhenDropped(&arena, &drops));
  }
  EXPECT_EQ(drops, 1) << "the value stored by the last drop was left behind";
}

TEST_F(AppTest, GlobalChangedTwiceBeforeTheFlushRunsItsObserversOnce) {
  app.insert_global(Theme{1});
  int calls = 0;
  auto sub = app.observe_global<Theme>([&](App&) { ++calls; });
  app.flush_effects();
  app.global_mut<Theme>().accent = 2;
  app.global_mut<Theme>().accent = 3;
  app.flush_effects();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(app.global<Theme>().accent, 3);
  (void)app.global<Theme>();
  EXPECT_EQ(app.pending_effect_count(), 0u) << "read access queues nothing";
}

TEST_F(AppTest, GlobalsHoldOneValuePerTypeAndInsertReturnsThePrevious) {
  EXPECT_FALSE(app.has_global<Theme>());
  EXPECT_EQ(app.insert_global(Theme{1}), nullptr);
  auto previous = app.insert_global(Theme{2});
  ASSERT_NE(previous, nullptr);
  EXPECT_EQ(previous->accent, 1);
  EXPECT_EQ(app.global<Theme>().accent, 2);
  EXPECT_EQ(app.default_global<Model>().value, 0);
  app.default_global<Model>().value = 5;
  EXPECT_EQ(app.default_global<Model>().value, 5);
}

TEST(AppDeath, MutableAccessToAMissingGlobalStops) {
  App app{std::make_shared<test::TestPlatform>()};
  EXPECT_DEATH(app.global_mut<Theme>(), "no state of type dore::\\{anonymous\\}::Theme exists");
}

TEST_F(AppTest, AnEntityDroppedDuringAnObserverIsReleasedBeforeTheNextEffect) {
  auto watched = app.new_entity<Model>(Model{7});
  std::optional<Entity<Model>> doomed(app.new_entity<Model>(Model{42}));
  std::vector<std::string> order;
  auto released = app.observe_release(
      *doomed, [&](Model& value, App&) { order.push_back("released " + std::to_string(value.value)); });
  auto doomed_observer = app.observe(*doomed, [&](Entity<Model>, App&) { order.push_back("doomed observer"); });
  auto sub = app.observe(watched, [&](Entity<Model>, App&) {
    order.push_back("observer");
    doomed.reset();
  });
  app.flush_effects();
  app.notify(watched.entity_id());
  app.defer([&](App&) { order.push_back("next effect"); });
  app.notify(doomed ? doomed->entity_id() : EntityId{});
  app.flush_effects();
  EXPECT_EQ(order, (std::vector<std::string>{"observer", "released 42", "next effect"}));
}

TEST_F(AppTest, AnObserverAfterOneThatDroppedTheEntitysLastHandleIsNotCalled) {
  std::optional<Entity<Model>> model(app.new_entity<Model>(Model{3}));
  std::vector<std::string> order;
  auto first = app.observe(*model, [&](Entity<Model>, App&) {
    order.push_back("first");
    model.reset();
  });
  auto second = app.observe(*model, [&](Entity<Model>, App&) { order.push_back("second"); });
  const EntityId id = model->entity_id();
  app.flush_effects();
  app.notify(id);
  app.flush_effects();
  EXPECT_EQ(order, (std::vector<std::string>{"first"})) << "an entity whose count reached zero is lent no more";
  EXPECT_FALSE(app.entity_map().contains(id)) << "the entity is released once the first call ended";
}

TEST_F(AppTest, AnEntityWhoseLastHandleGoesInsideItsOwnObserverLivesUntilTheCallEnds) {
  std::optional<Entity<Model>> model(app.new_entity<Model>(Model{3}));
  std::vector<std::string> order;
  auto released = app.observe_release(
      *model, [&](Model& value, App&) { order.push_back("released " + std::to_string(value.value)); });
  auto sub = app.observe(*model, [&](Entity<Model> self, App& app) {
    model.reset();
    app.flush_effects();  // a nested flush must not release what the observer still holds
    order.push_back("observer read " + std::to_string(self.read(app).value));
  });
  app.flush_effects();
  app.notify(model->entity_id());
  app.flush_effects();
  EXPECT_EQ(order, (std::vector<std::string>{"observer read 3", "released 3"}));
}

// An update or a borrow works on the value out of the store; a nested flush in it that sees the
// entity dropped must leave the release to the next flush after the value is back, not skip it.
TEST_F(AppTest, AnEntityWhoseLastHandleGoesWhileItsValueIsOutIsReleasedOnceItIsBack) {
  for (bool borrow : {false, true}) {
    SCOPED_TRACE(borrow ? "borrow_mut" : "update");
    std::optional<Entity<Model>> model(app.new_entity<Model>(Model{3}));
    const EntityId id = model->entity_id();
    std::vector<std::string> order;
    auto released = app.observe_release(
        *model, [&](Model& value, App&) { order.push_back("released " + std::to_string(value.value)); });
    app.flush_effects();
    auto change = [&](Model& value) {
      value.value = 4;
      model.reset();
      app.flush_effects();
      order.push_back("changed");
    };
    if (borrow) {
      auto value = app.borrow_mut(*model);
      change(*value);
    } else {
      model->update(app, [&](Model& value, Context<Model>&) { change(value); });
    }
    EXPECT_EQ(order, (std::vector<std::string>{"changed"}));
    app.flush_effects();
    EXPECT_EQ(order, (std::vector<std::string>{"changed", "released 4"}));
    EXPECT_FALSE(app.entity_map().contains(id));
    // The slot serves the next entity.
    auto next = app.new_entity<Model>(Model{5});
    EXPECT_EQ(next.read(app).value, 5);
  }
}

// An observer drops every other strong handle of the entity it observes and flushes; whatever it
// then makes from its lent handle keeps the entity past the call, and the entity is released once
// that goes too (at once after the call when the observer keeps nothing).
TEST_F(AppTest, WhatAnObserverKeepsOfItsEntityAfterTheLastOtherHandleWentKeepsTheEntity) {
  struct Case {
    const char* keep;
    bool kept_past_the_call;
  };
  for (const Case& test :
       {Case{"copy", true}, Case{"move", true}, Case{"upgrade", true}, Case{"upgrade on another thread", true},
        Case{"copy dropped in the call", false}, Case{"nothing", false}}) {
    SCOPED_TRACE(test.keep);
    const std::string_view keep = test.keep;
    std::optional<Entity<Model>> model(app.new_entity<Model>(Model{8}));
    const EntityId id = model->entity_id();
    const WeakEntity<Model> weak = model->downgrade();
    std::vector<std::string> order;
    auto on_release = app.observe_release(
        *model, [&](Model& value, App&) { order.push_back("released " + std::to_string(value.value)); });
    std::optional<Entity<Model>> kept;
    auto sub = app.observe(*model, [&](Entity<Model> self, App& app) {
      model.reset();
      app.flush_effects();
      order.push_back("read " + std::to_string(self.read(app).value));
      if (keep == "copy") kept.emplace(self);
      if (keep == "move") kept.emplace(std::move(self));
      if (keep == "upgrade") kept = weak.upgrade();
      if (keep == "upgrade on another thread") std::thread([&] { kept = weak.upgrade(); }).join();
      if (keep == "copy dropped in the call") Entity<Model> copy(self);
      app.flush_effects();
      order.push_back("call ends");
    });
    app.flush_effects();
    app.notify(id);
    app.flush_effects();
    EXPECT_EQ(kept.has_value(), test.kept_past_the_call);
    if (kept) {
      EXPECT_EQ(order, (std::vector<std::string>{"read 8", "call ends"}));
      EXPECT_EQ(app.entity_map().ref_counts()->count(id), 1u);
      kept->update(app, [](Model& value, Context<Model>&) { value.value = 9; });
      kept.reset();
      app.flush_effects();
    }
    EXPECT_EQ(order,
              (std::vector<std::string>{"read 8", "call ends", test.kept_past_the_call ? "released 9" : "released 8"}));
    EXPECT_FALSE(weak.upgrade().has_value());
  }
}

// The last other handle is dropped on another thread while the observer runs: the entity stays
// for the call, through a nested flush, and is released after it.
TEST_F(AppTest, AnEntityWhoseLastHandleGoesOnAnotherThreadDuringItsObserverLivesUntilTheCallEnds) {
  std::optional<Entity<Model>> model(app.new_entity<Model>(Model{4}));
  const EntityId id = model->entity_id();
  std::vector<std::string> order;
  auto on_release = app.observe_release(
      *model, [&](Model& value, App&) { order.push_back("released " + std::to_string(value.value)); });
  auto sub = app.observe(*model, [&](Entity<Model> self, App& app) {
    std::thread([handle = std::move(*model)]() mutable { auto gone = std::move(handle); }).join();
    model.reset();
    app.flush_effects();
    order.push_back("read " + std::to_string(self.read(app).value));
  });
  app.flush_effects();
  app.notify(id);
  app.flush_effects();
  EXPECT_EQ(order, (std::vector<std::string>{"read 4", "released 4"}));
  EXPECT_EQ(app.entity_map().ref_counts()->count(id), 0u);
}

// Each handle made from the one lent to an observer (moved, copied, downgraded) is left last, so
// that one holding no share of the count table would touch it after it was freed.
TEST(App, HandlesAnObserverKeepsFromItsCallOutliveTheCallAndTheApp) {
  for (const char* survivor : {"moved", "copied", "weak"}) {
    SCOPED_TRACE(survivor);
    std::optional<Entity<Model>> moved;
    std::optional<Entity<Model>> copied;
    std::optional<WeakEntity<Model>> weak;
    {
      App app(std::make_shared<test::TestPlatform>());
      std::optional<Entity<Model>> model(app.new_entity<Model>(Model{5}));
      auto sub = app.observe(*model, [&](Entity<Model> handle, App&) {
        copied.emplace(handle);
        weak.emplace(handle.downgrade());
        moved.emplace(std::move(handle));
      });
      app.flush_effects();
      app.notify(model->entity_id());
      app.flush_effects();
      ASSERT_TRUE(moved && copied && weak);
      EntityId id = model->entity_id();
      model.reset();
      app.flush_effects();
      EXPECT_EQ(app.entity_map().ref_counts()->count(id), 2u);
      EXPECT_EQ(app.read(*moved).value, 5);
      EXPECT_TRUE(weak->upgrade().has_value());
    }
    // The App is gone; once the others are dropped the survivor alone holds the count table.
    if (std::string_view(survivor) != "moved") moved.reset();
    if (std::string_view(survivor) != "copied") copied.reset();
    if (std::string_view(survivor) != "weak") weak.reset();
    if (weak) {
      EXPECT_FALSE(weak->upgrade().has_value());
    }
    moved.reset();
    copied.reset();
    weak.reset();
  }
}

TEST_F(AppTest, AnEntityReservedButNeverInsertedIsReleasedWithoutReleaseListeners) {
  auto reserved = app.entity_map().reserve<Model>();
  int released = 0;
  auto sub = app.observe_release(reserved, [&](Model&, App&) { ++released; });
  EntityId id = reserved.entity_id();
  { auto gone = std::move(reserved); }
  app.flush_effects();
  EXPECT_EQ(released, 0);
  EXPECT_EQ(app.entity_map().ref_counts()->count(id), 0u);
}

TEST_F(AppTest, NewEntityObserversReceiveTheWindowTheEntityWasCreatedIn) {
  auto& window = open_window();
  std::vector<std::optional<AnyWindowHandle>> windows;
  auto sub =
      app.observe_new<Model>([&](Entity<Model>, std::optional<AnyWindowHandle> in, App&) { windows.push_back(in); });
  auto outside = app.new_entity<Model>(Model{});
  std::optional<Entity<Model>> inside;
  (void)app.update_window(window.window_handle(),
                          [&](WindowLike&, App& app) { inside = app.new_entity<Model>(Model{}); });
  app.flush_effects();
  ASSERT_EQ(windows.size(), 2u);
  EXPECT_EQ(windows[0], std::nullopt);
  EXPECT_EQ(windows[1], window.window_handle());
}

TEST_F(AppTest, AWindowMadeDirtyDuringAFlushIsDrawnInTheSameFlushAfterTheQueueDrains) {
  auto& window = open_window();
  auto model = app.new_entity<Model>(Model{});
  std::vector<std::string> order;
  window.on_draw([&](App&) { order.push_back("draw"); });
  window.render(model.entity_id());
  window.set_dirty(true);
  app.flush_effects();  // first frame renders the model
  order.clear();
  auto sub = app.observe(model, [&](Entity<Model>, App& app) {
    order.push_back("observer");
    app.defer([&](App&) { order.push_back("deferred"); });
  });
  app.flush_effects();
  app.notify(model.entity_id());
  EXPECT_TRUE(window.is_dirty());
  app.flush_effects();
  EXPECT_EQ(order, (std::vector<std::string>{"observer", "deferred", "draw"}));
  EXPECT_EQ(window.draws(), 2);
}

TEST_F(AppTest, ANotifyWhileTheRenderingWindowDrawsOnlyRecordsTheDirtyView) {
  auto& window = open_window();
  auto model = app.new_entity<Model>(Model{});
  window.render(model.entity_id());
  window.set_dirty(true);
  app.flush_effects();
  int observed = 0;
  auto sub = app.observe(model, [&](Entity<Model>, App&) { ++observed; });
  app.flush_effects();
  window.on_draw([&](App& app) { app.notify(model.entity_id()); });
  window.set_dirty(true);
  app.flush_effects();
  EXPECT_EQ(observed, 0);
}

TEST_F(AppTest, RefreshWindowsMarksEveryWindowForDrawing) {
  auto& a = open_window();
  auto& b = open_window();
  app.refresh_windows();
  app.flush_effects();
  EXPECT_EQ(a.draws(), 1);
  EXPECT_EQ(b.draws(), 1);
  app.flush_effects();
  EXPECT_EQ(a.draws(), 1) << "a flush with nothing queued and no dirty window draws nothing";
}

TEST_F(AppTest, UpdatingAClosedWindowFailsWithWindowIsReleased) {
  auto& window = open_window();
  AnyWindowHandle handle = window.window_handle();
  window.close();
  app.flush_pending_windows();
  auto result = app.update_window(handle, [](WindowLike&, App&) { return 1; });
  ASSERT_FALSE(result.has_value());
  EXPECT_EQ(result.error().message(), "window is released");
}

}  // namespace
}  // namespace dore
