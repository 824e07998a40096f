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
  // Subscribers out for a delivery of the emitter are not among them: that walk puts them back.
  std::vector<Callback> remove(const Key& key) {
    std::vector<Subscriber> subscribers;
    {
      Borrow borrow(*state_);
      Entry* entry = state_->entries.find(key);
      if (!entry) return {};
      subscribers = std::move(entry->subscribers);
      entry->subscribers.clear();
      if (entry->walks.empty()) (void)state_->entries.take(key);
    }
    std::vector<Callback> callbacks;
    for (Subscriber& subscriber : subscribers) {
      if (subscriber.active) callbacks.push_back(std::move(subscriber.callback));
    }
    return callbacks;
  }

  // Calls `f(callback)` for each active subscriber of `key`; a subscriber stays while f answers true.
  template <typename F>
  void retain(const Key& key, F&& f) {
    Entry* entry;
    std::vector<Subscriber>* walked;
    std::unique_ptr<std::vector<Subscriber>> nested;  // for a walk inside a walk of the same emitter
    {
      Borrow borrow(*state_);
      entry = state_->entries.find(key);
      // An entry is never erased while a walk of it is out, and the map's values do not move, so
      // the pointer holds until the walk ends.
      if (!entry || entry->subscribers.empty()) return;
      if (entry->walks.empty()) {
        walked = &entry->walked;
      } else {
        nested = std::make_unique<std::vector<Subscriber>>();
        walked = nested.get();
      }
      // Swapping with an empty vector moves no subscriber and keeps both buffers for reuse.
      walked->swap(entry->subscribers);
      entry->walks.push_back(walked);
    }
    // Nothing else resizes `walked` meanwhile: unsubscribing only marks the subscriber removed, and
    // one removed during this walk is still reached by it.
    for (Subscriber& subscriber : *walked) {
      if (subscriber.active && !f(subscriber.callback) && !subscriber.removed) {
        subscriber.removed = true;
        ++entry->marked_removed;
      }
    }
    {
      Borrow borrow(*state_);
      entry->walks.pop_back();
      // The common case: no walk has a subscriber marked removed, and none was added meanwhile.
      if (entry->marked_removed == 0 && entry->subscribers.empty()) {
        entry->subscribers.swap(*walked);
        return;
      }
    }
    // Callbacks dropped during the walk are destroyed after the borrow ends: they may own
    // subscriptions of this same set.
    Dropped dropped;
    Borrow borrow(*state_);
    dropped = put_back(*state_, key, *entry, std::move(*walked));
    walked->clear();
  }

  // Whether the emitter has an active subscriber (one taken out for delivery counts as present).
  bool has_active(const Key& key) const {
    Borrow borrow(*state_);
    const Entry* entry = state_->entries.find(key);
    if (!entry) return false;
    if (!entry->walks.empty()) return true;
    for (const Subscriber& subscriber : entry->subscribers) {
      if (subscriber.active) return true;
    }
    return false;
  }

  // The number of subscribers of the emitter, active or not yet (none out for a delivery).
  std::size_t subscriber_count(const Key& key) const {
    Borrow borrow(*state_);
    const Entry* entry = state_->entries.find(key);
    return entry ? entry->subscribers.size() : 0;
  }

  // The number of emitters that have subscribers.
  std::size_t len() const {
    Borrow borrow(*state_);
    return state_->entries.size();
  }

 private:
  struct Subscriber {
    std::uint64_t id;
    Callback callback;
    bool active = false;
    bool removed = false;  // unsubscribed while out for a delivery
  };
  struct Entry {
    std::vector<Subscriber> subscribers;  // not out for a delivery; in id order
    std::vector<Subscriber> walked;       // out for the outermost walk of this emitter
    // The subscribers of the walks of this emitter in progress, innermost last.
    std::vector<std::vector<Subscriber>*> walks;
    // How many subscribers out for those walks are marked removed.
    std::size_t marked_removed = 0;
  };
  struct State {
    BoxedHashMap<Key, Entry> entries;
    std::uint64_t next_id = 0;
    bool borrowed = false;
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

  // What a walk's end removes from the set, to be destroyed once the set is no longer borrowed.
  struct Dropped {
    std::vector<Subscriber> subscribers;
    std::unique_ptr<Entry> entry;
  };

  // Puts a walk's subscribers back into their entry, less those removed.
  static Dropped put_back(State& state, const Key& key, Entry& entry, std::vector<Subscriber> walked) {
    Dropped dropped;
    std::size_t kept = 0;
    for (Subscriber& subscriber : walked) {
      if (subscriber.removed) {
        dropped.subscribers.push_back(std::move(subscriber));
      } else {
        if (&walked[kept] != &subscriber) walked[kept] = std::move(subscriber);
        ++kept;
      }
    }
    walked.erase(walked.begin() + static_cast<std::ptrdiff_t>(kept), walked.end());
    entry.marked_removed -= dropped.subscribers.size();
    // Subscribers added during the walk have newer ids, so they follow the walked ones.
    if (entry.subscribers.empty()) {
      entry.subscribers = std::move(walked);
    } else if (!walked.empty()) {
      for (Subscriber& added : entry.subscribers) walked.push_back(std::move(added));
      entry.subscribers = std::move(walked);
    }
    if (entry.subscribers.empty() && entry.walks.empty()) dropped.entry = state.entries.take(key);
    return dropped;
  }

  static Subscriber* find(std::vector<Subscriber>& subscribers, std::uint64_t id) {
    auto at = std::lower_bound(subscribers.begin(), subscribers.end(), id,
                               [](const Subscriber& s, std::uint64_t wanted) { return s.id < wanted; });
    return at != subscribers.end() && at->id == id ? &*at : nullptr;
  }

  // The subscriber `id` of `key`, whether in its entry or out for a delivery; the state is borrowed.
  static Subscriber* find(State& state, const Key& key, std::uint64_t id) {
    Entry* entry = state.entries.find(key);
    if (!entry) return nullptr;
    if (Subscriber* subscriber = find(entry->subscribers, id)) return subscriber;
    for (std::vector<Subscriber>* walk : entry->walks) {
      if (Subscriber* subscriber = find(*walk, id)) return subscriber;
    }
    return nullptr;
  }

  static void unsubscribe(State& state, const Key& key, std::uint64_t id) {
    // Destroyed after the borrow: a callback may own subscriptions of this set.
    std::optional<Subscriber> dropped;
    std::unique_ptr<Entry> dropped_entry;
    {
      Borrow borrow(state);
      Entry* entry = state.entries.find(key);
      if (!entry) return;
      Entry& e = *entry;
      if (Subscriber* subscriber = find(e.subscribers, id)) {
        dropped.emplace(std::move(*subscriber));
        e.subscribers.erase(e.subscribers.begin() + (subscriber - e.subscribers.data()));
        if (e.subscribers.empty() && e.walks.empty()) dropped_entry = state.entries.take(key);
        return;
      }
      // Out for a delivery: the walk still reaches it and removes it when it ends.
      for (std::vector<Subscriber>* walk : e.walks) {
        if (Subscriber* subscriber = find(*walk, id)) {
          if (!subscriber->removed) {
            subscriber->removed = true;
            ++e.marked_removed;
          }
          return;
        }
      }
    }
  }

  std::shared_ptr<State> state_;
};

}  // namespace dore
