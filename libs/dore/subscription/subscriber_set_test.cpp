/*
 * Checks SubscriberSet through an int-keyed set whose callbacks answer whether they stay
 * subscribed. Most cases register callbacks with `add`, run them with `deliver`, and compare the
 * recorded order of calls. Many change the set from inside a callback, while the walked
 * subscribers are out of it, and then deliver again to see what was put back. Subscriptions are
 * kept in named variables or vectors because dropping one unsubscribes, and most tests declare the
 * set first so that it is destroyed after them.
 */
#include "dore/subscription/subscriber_set.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace dore {
namespace {

using Callback = UniqueFunction<bool()>;
using Set = SubscriberSet<int, Callback>;

// Inserts and activates at once.
Subscription add(Set& set, int key, Callback callback) {
  // An inserted subscriber is not called until its activation runs, so insertion yields both the
  // handle and the activation.
  auto [subscription, activate] = set.insert(key, std::move(callback));
  activate();
  // The move is required: a structured binding is not moved implicitly on return, and Subscription
  // cannot be copied.
  return std::move(subscription);
}

void deliver(Set& set, int key) {
  // The callback's own answer goes back to `retain`, so false removes that subscriber.
  set.retain(key, [](Callback& callback) { return callback(); });
}

TEST(SubscriberSet, DeliversInRegistrationOrderAndAFalseAnswerUnsubscribes) {
  Set set;
  std::vector<std::string> calls;
  auto a = add(set, 1, [&] {
    calls.push_back("a");
    return true;
  });
  auto b = add(set, 1, [&] {
    calls.push_back("b");
    // False ends the registration although the handle `b` lives on; when `b` is destroyed later,
    // its unsubscribe runs for a subscriber that is already gone.
    return false;
  });
  auto c = add(set, 1, [&] {
    calls.push_back("c");
    return true;
  });
  deliver(set, 1);
  deliver(set, 1);
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "c", "a", "c"}));
}

TEST(SubscriberSet, DroppingTheSubscriptionUnsubscribesAndRemovesAnEmptyEmitter) {
  Set set;
  int calls = 0;
  auto keep = add(set, 1, [&] { return ++calls, true; });
  std::optional<Subscription> other(add(set, 2, [&] { return ++calls, true; }));
  // `len` counts emitters, not subscribers. Emitter 2 has a single subscriber, so dropping that
  // one takes the count from 2 to 1.
  EXPECT_EQ(set.len(), 2u);
  other.reset();
  EXPECT_EQ(set.len(), 1u);
  deliver(set, 2);
  EXPECT_EQ(calls, 0);
  // `detach` can only be called on an rvalue, hence the move. It empties the handle, so the
  // destructor of `keep` has nothing left to run.
  std::move(keep).detach();
  deliver(set, 1);
  EXPECT_EQ(calls, 1) << "a detached subscriber stays";
}

TEST(SubscriberSet, InactiveSubscribersAreSkippedKeptAndNotReturnedByRemove) {
  Set set;
  int calls = 0;
  // The activation is deliberately not run, which leaves this subscriber registered but inactive.
  auto [subscription, activate] = set.insert(1, [&] { return ++calls, true; });
  deliver(set, 1);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(set.len(), 1u);
  EXPECT_TRUE(set.remove(1).empty());
  auto active = add(set, 3, [&] { return ++calls, true; });
  auto removed = set.remove(3);
  ASSERT_EQ(removed.size(), 1u);
  // `remove` hands over the callbacks themselves, so they can still be called after leaving the
  // set.
  removed[0]();
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(set.remove(99).empty());
}

TEST(SubscriberSet, ASubscriberAddedDuringDeliveryIsCalledFromTheNextDeliveryOn) {
  Set set;
  std::vector<std::string> calls;
  std::vector<Subscription> added;
  auto a = add(set, 1, [&] {
    calls.push_back("a");
    // Subscribes on the first call only; without the guard the second delivery would add another
    // subscriber and replace the vector's single entry with two.
    if (added.empty())
      added.push_back(add(set, 1, [&] {
        calls.push_back("new");
        return true;
      }));
    return true;
  });
  deliver(set, 1);
  EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
  deliver(set, 1);
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "a", "new"}));
}

TEST(SubscriberSet, DroppingOwnSubscriptionDuringDeliveryFinishesTheCallbackAndRemovesIt) {
  Set set;
  int calls = 0;
  std::optional<Subscription> self;
  self.emplace(add(set, 1, [&] {
    // Runs the unsubscribe while this very callback is executing. The line after it still uses a
    // capture, so the callable must stay alive until it returns.
    self.reset();
    ++calls;
    return true;
  }));
  deliver(set, 1);
  // Delivers again to show that the callback was not put back after the first walk: `calls` stays
  // at 1.
  deliver(set, 1);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(set.len(), 0u);
}

TEST(SubscriberSet, ASubscriptionDroppedMidDeliveryStaysGoneAcrossANestedDeliveryOfAnotherEmitter) {
  Set set;
  std::vector<std::string> calls;
  std::optional<Subscription> victim;
  auto first = add(set, 1, [&] {
    calls.push_back("first");
    // The victim is already out for the walk of emitter 1, so its removal has to be remembered
    // until that walk ends. The nested delivery must not clear that record when it finishes its
    // own walk.
    victim.reset();
    deliver(set, 2);  // a complete delivery for another emitter inside this one
    return true;
  });
  victim.emplace(add(set, 1, [&] {
    calls.push_back("victim");
    return true;
  }));
  auto b = add(set, 2, [&] {
    calls.push_back("b");
    return true;
  });
  deliver(set, 1);
  deliver(set, 1);
  // The walk in progress still reaches it; the walk removes it when it ends.
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "b", "victim", "first", "b"}));
}

TEST(SubscriberSet, ASubscriptionDroppedMidDeliveryStaysGoneWhenAnotherJoinedTheEmitterMeanwhile) {
  Set set;
  std::vector<std::string> calls;
  std::optional<Subscription> victim;
  std::vector<Subscription> added;
  auto first = add(set, 1, [&] {
    calls.push_back("first");
    if (added.empty()) {
      // Gives emitter 1 a fresh subscriber while the first walk is out, so at the end the walked
      // subscribers have to be merged with it without bringing the victim back.
      added.push_back(add(set, 1, [&] {
        calls.push_back("new");
        return true;
      }));
    }
    victim.reset();
    return true;
  });
  victim.emplace(add(set, 1, [&] {
    calls.push_back("victim");
    return true;
  }));
  deliver(set, 1);
  deliver(set, 1);
  // The victim is still called once by the walk that had taken it out; "new" joins from the second
  // delivery and comes after "first".
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "victim", "first", "new"}));
}

TEST(SubscriberSet, AnActivationReachesItsSubscriberWhileItIsOutForADeliveryAndNothingOnceRemoved) {
  Set set;
  std::vector<std::string> calls;
  // Filled in after both inserts, since the first callback needs the activation of a subscriber
  // that does not exist yet. It must be set before the delivery, because the callback dereferences
  // it.
  std::optional<Set::Activation> activate_b;
  auto [a, activate_a] = set.insert(1, [&] {
    calls.push_back("a");
    (*activate_b)();
    return true;
  });
  auto [b, activate] = set.insert(1, [&] {
    calls.push_back("b");
    return true;
  });
  // Copies the activation, so the same subscriber can be activated both from inside the callback
  // and again after its removal.
  activate_b.emplace(activate);
  activate_a();
  // `b` is inactive when the walk starts and is activated by `a` during it. The walk checks
  // activity when it reaches each subscriber, so `b` is still called.
  deliver(set, 1);
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
  { auto gone = std::move(b); }
  // The subscriber is gone by now, so this must neither fail nor bring it back. The next delivery
  // repeats the same through `activate_b`.
  activate();
  deliver(set, 1);
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "a"}));
}

// The walk of emitter 1 puts its subscribers back into the entry it took them from, or into a new
// one when that entry went meanwhile, whatever else the callback did to the set.
TEST(SubscriberSet, AWalkPutsItsSubscribersBackWhateverEntriesChangedDuringIt) {
  struct Case {
    const char* name;
    std::function<void(Set&, std::vector<Subscription>&, std::vector<std::string>&)> during_walk;
    std::vector<std::string> next_delivery;
    // Counts emitters, including emitter 2, which each case subscribes up front: 2 when the
    // callback leaves the others alone, 1 when emitter 2 goes, 3 when emitter 3 joins.
    std::size_t emitters_after;
  };
  const std::vector<Case> cases = {
      {"emitter removed", [](Set& set, auto&, auto&) { (void)set.remove(1); }, {"walked"}, 2},
      {"emitter removed and subscribed again",
       [](Set& set, std::vector<Subscription>& keep, std::vector<std::string>& calls) {
         (void)set.remove(1);
         keep.push_back(add(set, 1, [&calls] {
           calls.push_back("new");
           return true;
         }));
       },
       {"walked", "new"},
       2},
      {"another emitter's entry erased",
       [](Set&, std::vector<Subscription>& keep, auto&) { keep.clear(); },
       {"walked"},
       1},
      {"another emitter subscribed",
       [](Set& set, std::vector<Subscription>& keep, auto&) { keep.push_back(add(set, 3, [] { return true; })); },
       {"walked"},
       3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Set set;
    std::vector<std::string> calls;
    std::vector<Subscription> keep;
    keep.push_back(add(set, 2, [] { return true; }));
    bool first = true;
    auto walked = add(set, 1, [&] {
      calls.push_back("walked");
      // `exchange` returns true once, so the change happens in the first walk only and the second
      // delivery shows its result undisturbed.
      if (std::exchange(first, false)) c.during_walk(set, keep, calls);
      return true;
    });
    deliver(set, 1);
    // Forgets the first delivery, so the comparison covers only what the set holds afterwards.
    calls.clear();
    deliver(set, 1);
    EXPECT_EQ(calls, c.next_delivery);
    EXPECT_EQ(set.len(), c.emitters_after);
  }
}

// A delivery of an emitter inside a delivery of the same emitter reaches only the subscribers
// added since the outer one began; what either drops is gone once the outer one ends.
TEST(SubscriberSet, ANestedDeliveryOfTheSameEmitterReachesOnlyTheSubscribersAddedMeanwhile) {
  Set set;
  std::vector<std::string> calls;
  std::vector<Subscription> added;
  std::optional<Subscription> victim;
  int outer_round = 0;
  auto first = add(set, 1, [&] {
    calls.push_back("first");
    // Nests only in the first round; the later delivery would otherwise add and deliver again.
    if (++outer_round == 1) {
      added.push_back(add(set, 1, [&] {
        calls.push_back("new");
        victim.reset();  // out for the outer delivery: still reached by it
        return false;    // drops itself from inside the nested delivery
      }));
      // "first" and "victim" are out for the outer walk, so this one finds only "new", which
      // answers false and is gone before the outer walk goes on.
      deliver(set, 1);
      calls.push_back("nested done");
    }
    return true;
  });
  victim.emplace(add(set, 1, [&] {
    calls.push_back("victim");
    return true;
  }));
  deliver(set, 1);
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "new", "nested done", "victim"}));
  // Of the three, "new" answered false and the victim's handle was dropped, which leaves "first".
  EXPECT_EQ(set.subscriber_count(1), 1u);
  calls.clear();
  deliver(set, 1);
  EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
}

// Subscribers added during a delivery move the emitter's subscribers in memory; the walk still
// marks the right one when a callback answers false, and skips none.
TEST(SubscriberSet, AWalkStaysInStepWhenItsCallbacksAddManySubscribersToTheSameEmitter) {
  Set set;
  std::vector<std::string> calls;
  std::vector<Subscription> added;
  auto grower = add(set, 1, [&] {
    calls.push_back("grower");
    // 64 additions are enough to make growing storage reallocate while the walk is between two of
    // its subscribers.
    for (int i = 0; i < 64; ++i) added.push_back(add(set, 1, [] { return true; }));
    return false;
  });
  auto second = add(set, 1, [&] {
    calls.push_back("second");
    return true;
  });
  deliver(set, 1);
  EXPECT_EQ(calls, (std::vector<std::string>{"grower", "second"}));
  // The 64 added plus "second"; "grower" answered false. The added callbacks record nothing, so
  // the next delivery shows "second" alone.
  EXPECT_EQ(set.subscriber_count(1), 65u);
  calls.clear();
  deliver(set, 1);
  EXPECT_EQ(calls, (std::vector<std::string>{"second"}));
}

// While a delivery is out, the set answers for the emitter as if its walked subscribers were
// still there (has_active), counts only those that are not, and remove takes only those.
TEST(SubscriberSet, RemoveAndCountsDuringADeliveryLeaveTheWalkedSubscribersToTheWalk) {
  Set set;
  std::vector<std::string> calls;
  std::vector<Subscription> added;
  // Starts at a value the set cannot give here, so a callback that never ran would fail the checks
  // below.
  std::size_t count_during = 99;
  bool active_during = false;
  std::size_t removed_during = 99;
  auto walked = add(set, 1, [&] {
    calls.push_back("walked");
    if (added.empty()) {
      added.push_back(add(set, 1, [&] {
        calls.push_back("added");
        return true;
      }));
      count_during = set.subscriber_count(1);
      active_during = set.has_active(1);
      // Takes just the subscriber added in this callback. The walked one is out of reach and
      // returns when the walk ends, so one subscriber is left afterwards.
      removed_during = set.remove(1).size();
    }
    return true;
  });
  deliver(set, 1);
  EXPECT_EQ(count_during, 1u);
  EXPECT_TRUE(active_during);
  EXPECT_EQ(removed_during, 1u);
  calls.clear();
  deliver(set, 1);
  EXPECT_EQ(calls, (std::vector<std::string>{"walked"}));
  EXPECT_EQ(set.subscriber_count(1), 1u);
}

TEST(SubscriberSet, ASubscriptionOutlivingItsSetUnsubscribesHarmlessly) {
  std::optional<Subscription> subscription;
  {
    Set set;
    subscription.emplace(add(set, 1, [] { return true; }));
  }
  // Runs the unsubscribe after the set's destruction. Returning normally is the whole check, so
  // the callable must not depend on the set still existing.
  subscription.reset();
  SUCCEED();
}

}  // namespace
}  // namespace dore
