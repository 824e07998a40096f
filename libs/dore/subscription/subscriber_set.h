// SubscriberSet: the callbacks registered for emitters (an EntityId, a TypeId, or one emitter for
// std::monostate), delivered in registration order. Built for re-entrancy: a callback may add
// subscribers to the set, drop its own or another subscription, or cause further deliveries, and
// the delivery in progress is not disturbed: a subscriber added during a delivery is first called
// by the next one; one dropped during a delivery is gone when it ends. A new subscriber stays
// inactive until its activation runs, so the owner decides when it starts receiving.
// Main thread only; a nested borrow of the state is a broken invariant.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "dore/subscription/boxed_hash_map.h"
#include "dore/subscription/subscription.h"
#include "vara/panic/panic.h"

namespace dore {

template <typename Key, typename Callback>
class SubscriberSet {
  struct State;

 public:
  // Where one emitter's subscribers are kept. A caller that delivers to an emitter often may keep
  // its place (find_place) and walk it (retain_at) for as long as erased_count() is unchanged: an
  // entry's place holds until some emitter's entry is erased.
  struct Entry;
  // Starts delivery to one subscriber. Running it after the subscriber was removed does nothing.
  class Activation {
   public:
    Activation(std::shared_ptr<State> state, Key key, std::uint64_t id)
        : state_(std::move(state)), key_(std::move(key)), id_(id) {}
    void operator()() const {
      Borrow borrow(*state_);
      if (Subscriber* subscriber = find(*state_, key_, id_)) subscriber->active = true;
    }

   private:
    std::shared_ptr<State> state_;
    Key key_;
    std::uint64_t id_;
  };

  SubscriberSet() : state_(std::make_shared<State>()) {}

  std::pair<Subscription, Activation> insert(Key key, Callback callback) {
    std::uint64_t id;
    {
      Borrow borrow(*state_);
      id = state_->next_id++;
      // Ids grow, so appending keeps each emitter's subscribers in registration order.
      state_->entries[key].subscribers.push_back(Subscriber{id, std::move(callback)});
    }
    Subscription subscription([state = state_, key, id]() { unsubscribe(*state, key, id); });
    return {std::move(subscription), Activation(state_, std::move(key), id)};
  }

  // insert() with the subscriber active at once.
  Subscription insert_active(Key key, Callback callback) {
    auto [subscription, activate] = insert(std::move(key), std::move(callback));
    activate();
    return std::move(subscription);
  }

  // Removes the emitter and returns its active subscribers' callbacks in registration order.
  // Subscribers out for a delivery of the emitter are not among them: that walk keeps them.
  std::vector<Callback> remove(const Key& key) {
    std::vector<Subscriber> subscribers;
    std::unique_ptr<Entry> dropped_entry;
    {
      Borrow borrow(*state_);
      Entry* entry = state_->entries.find(key);
      if (!entry) return {};
      if (entry->walk_end == 0) {
        subscribers = std::move(entry->subscribers);
        dropped_entry = state_->take_entry(key);
      } else {
        auto first = entry->subscribers.begin() + static_cast<std::ptrdiff_t>(entry->walk_end);
        subscribers.assign(std::make_move_iterator(first), std::make_move_iterator(entry->subscribers.end()));
        entry->subscribers.erase(first, entry->subscribers.end());
      }
    }
    std::vector<Callback> callbacks;
    for (Subscriber& subscriber : subscribers) {
      if (subscriber.active) callbacks.push_back(std::move(subscriber.callback));
    }
    return callbacks;
  }

  // Calls `f(callback)` for each active subscriber of `key`; a subscriber stays while f answers true.
  // The callback may move while f runs (subscribers added meanwhile grow the emitter's list), so f
  // must not touch it once its call returned.
  template <typename F>
  void retain(const Key& key, F&& f) {
    Entry* entry;
    {
      Borrow borrow(*state_);
      entry = state_->entries.find(key);
    }
    // An entry is never erased while a walk of it is out, and the map's values do not move, so
    // the pointer holds until the walk ends.
    if (entry) retain_at(*entry, key, std::forward<F>(f));
  }

  // The place of the emitter's subscribers, or null when it has none.
  Entry* find_place(const Key& key) const {
    Borrow borrow(*state_);
    return state_->entries.find(key);
  }
  // How many entries were erased so far; a place found while it had its present value still holds.
  std::uint64_t erased_count() const { return state_->erased; }

  // retain() over the place of `key`'s subscribers (from find_place, still valid).
  template <typename F>
  void retain_at(Entry& place, const Key& key, F&& f) {
    Entry* entry = &place;
    // The walk takes no borrow of the state while it reads and sets its bounds: no other code runs
    // meanwhile, and no borrow is held where code of others runs (the set's own methods call
    // nothing while they hold it), so none can be held here.
    //
    // The walk takes the subscribers no walk of this emitter has out: those past the innermost
    // one's end. Its own end is read now, so subscribers added meanwhile wait for the next one.
    const std::size_t begin = entry->walk_end;
    const std::size_t end = entry->subscribers.size();
    if (begin == end) return;
    entry->walk_end = end;
    // Nothing moves the walked subscribers' places meanwhile: unsubscribing one below walk_end only
    // marks it removed, and one removed during this walk is still reached by it. The walk's end is
    // read back from walk_end, where every walk that a callback runs inside this one leaves it, so
    // that it need not be kept across the calls.
    for (std::size_t at = begin; at < entry->walk_end; ++at) {
      if (!entry->subscribers[at].active || f(entry->subscribers[at].callback)) continue;
      mark_removed(*entry, at);
    }
    entry->walk_end = begin;
    // The common case: no walk has a subscriber marked removed. The entry keeps this walk's
    // subscribers, so it stays.
    if (entry->marked_removed == 0) return;
    end_walk_with_marked(*state_, key, *entry, begin);
  }

  // Whether the emitter has an active subscriber (one out for a delivery counts as present).
  bool has_active(const Key& key) const {
    Borrow borrow(*state_);
    const Entry* entry = state_->entries.find(key);
    if (!entry) return false;
    if (entry->walk_end != 0) return true;
    for (const Subscriber& subscriber : entry->subscribers) {
      if (subscriber.active) return true;
    }
    return false;
  }

  // The number of subscribers of the emitter, active or not yet (none out for a delivery).
  std::size_t subscriber_count(const Key& key) const {
    Borrow borrow(*state_);
    const Entry* entry = state_->entries.find(key);
    return entry ? entry->subscribers.size() - entry->walk_end : 0;
  }

  // The number of emitters that have subscribers.
  std::size_t len() const {
    Borrow borrow(*state_);
    return state_->entries.size();
  }

 private:
  struct Subscriber {
    Subscriber(std::uint64_t id, Callback callback) : id(id), callback(std::move(callback)) {}
    // The flags share the id's word, so a subscriber with a pointer-sized callback takes 16 bytes
    // (2^62 subscriptions outlast any program).
    std::uint64_t id : 62;
    std::uint64_t active : 1 = 0;
    std::uint64_t removed : 1 = 0;  // unsubscribed while out for a delivery
    Callback callback;
  };

 public:
  struct Entry {
    // In id order. The first walk_end are out for the walks of this emitter in progress; walks
    // nest, each taking the places past the end of the one it runs inside. None past walk_end is
    // marked removed.
    std::vector<Subscriber> subscribers;
    std::size_t walk_end = 0;
    // How many subscribers out for those walks are marked removed.
    std::size_t marked_removed = 0;
  };

 private:
  struct State {
    BoxedHashMap<Key, Entry> entries;
    std::uint64_t next_id = 0;
    std::uint64_t erased = 0;  // entries erased so far
    bool borrowed = false;
    // Every erasure goes through here, so that kept places learn of it.
    std::unique_ptr<Entry> take_entry(const Key& key) {
      ++erased;
      return entries.take(key);
    }
  };
  class Borrow {
   public:
    explicit Borrow(State& state) : state_(state) {
      if (state_.borrowed) vara::panic("SubscriberSet is already borrowed");
      state_.borrowed = true;
    }
    ~Borrow() { state_.borrowed = false; }

   private:
    State& state_;
  };

  // Marks the subscriber at `at` removed, once (its callback answered false). Out of line, so that
  // a walk keeps nothing of a subscriber's place across its call for this rare case.
  [[gnu::noinline]] static void mark_removed(Entry& entry, std::size_t at) {
    Subscriber& subscriber = entry.subscribers[at];
    if (!subscriber.removed) {
      subscriber.removed = true;
      ++entry.marked_removed;
    }
  }

  // What a walk's end removes from the set, to be destroyed once the set is no longer borrowed.
  struct Dropped {
    std::vector<Subscriber> subscribers;
    std::unique_ptr<Entry> entry;
  };

  // Out of line, so that a delivery's common path stays small enough to be inlined; the key comes
  // by value (keys are ids), so that the walk keeps no copy of it in memory for the rare call.
  [[gnu::noinline]] static void end_walk_with_marked(State& state, Key key, Entry& entry, std::size_t begin) {
    // Callbacks dropped during the walk are destroyed after the borrow ends: they may own
    // subscriptions of this same set.
    Dropped dropped;
    Borrow borrow(state);
    dropped = drop_marked(state, key, entry, begin);
  }

  // At the end of a walk that began at `begin`: takes the subscribers marked removed from there on
  // (the places of the walks still out lie before it), and the entry once nothing is left in it.
  static Dropped drop_marked(State& state, const Key& key, Entry& entry, std::size_t begin) {
    Dropped dropped;
    std::vector<Subscriber>& subscribers = entry.subscribers;
    std::size_t kept = begin;
    for (std::size_t at = begin; at < subscribers.size(); ++at) {
      if (subscribers[at].removed) {
        dropped.subscribers.push_back(std::move(subscribers[at]));
      } else {
        if (kept != at) subscribers[kept] = std::move(subscribers[at]);
        ++kept;
      }
    }
    subscribers.erase(subscribers.begin() + static_cast<std::ptrdiff_t>(kept), subscribers.end());
    entry.marked_removed -= dropped.subscribers.size();
    if (subscribers.empty() && entry.walk_end == 0) dropped.entry = state.take_entry(key);
    return dropped;
  }

  // The subscriber `id` of `key`, out for a delivery or not; the state is borrowed.
  static Subscriber* find(State& state, const Key& key, std::uint64_t id) {
    Entry* entry = state.entries.find(key);
    if (!entry) return nullptr;
    auto at = std::lower_bound(entry->subscribers.begin(), entry->subscribers.end(), id,
                               [](const Subscriber& s, std::uint64_t wanted) { return s.id < wanted; });
    return at != entry->subscribers.end() && at->id == id ? &*at : nullptr;
  }

  static void unsubscribe(State& state, const Key& key, std::uint64_t id) {
    // Destroyed after the borrow: a callback may own subscriptions of this set.
    std::optional<Subscriber> dropped;
    std::unique_ptr<Entry> dropped_entry;
    {
      Borrow borrow(state);
      Subscriber* subscriber = find(state, key, id);
      if (!subscriber) return;
      Entry& e = *state.entries.find(key);
      const auto at = static_cast<std::size_t>(subscriber - e.subscribers.data());
      if (at < e.walk_end) {
        // Out for a delivery: the walk still reaches it, and its end removes it.
        if (!subscriber->removed) {
          subscriber->removed = true;
          ++e.marked_removed;
        }
        return;
      }
      dropped.emplace(std::move(*subscriber));
      e.subscribers.erase(e.subscribers.begin() + static_cast<std::ptrdiff_t>(at));
      if (e.subscribers.empty() && e.walk_end == 0) dropped_entry = state.take_entry(key);
    }
  }

  std::shared_ptr<State> state_;
};

}  // namespace dore
