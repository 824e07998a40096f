// SubscriberSet: the callbacks registered for emitters (an EntityId, a TypeId, or one emitter for
// std::monostate), delivered in registration order. Built for re-entrancy: a callback may add
// subscribers to the set, drop its own or another subscription, or cause further deliveries, and
// the delivery in progress is not disturbed: a subscriber added during a delivery is first called
// by the next one; one dropped during a delivery is gone when it ends. A new subscriber stays
// inactive until its activation runs, so the owner decides when it starts receiving.
// Main thread only; a nested borrow of the state is a broken invariant.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "dore/subscription/subscription.h"
#include "vara/panic/panic.h"

namespace dore {

// Starts delivery to one subscriber. Running it after the subscriber was removed does nothing.
class SubscriberActivation {
 public:
  explicit SubscriberActivation(std::shared_ptr<bool> active) : active_(std::move(active)) {}
  void operator()() const { *active_ = true; }

 private:
  std::shared_ptr<bool> active_;
};

template <typename Key, typename Callback>
class SubscriberSet {
 public:
  SubscriberSet() : state_(std::make_shared<State>()) {}

  std::pair<Subscription, SubscriberActivation> insert(Key key, Callback callback) {
    auto active = std::make_shared<bool>(false);
    std::uint64_t id;
    {
      Borrow borrow(*state_);
      id = state_->next_id++;
      auto& entry = state_->entries[key];
      if (!entry) entry.emplace();  // absent map: a walk is out with it and merges this one back
      entry->emplace(id, Subscriber{active, std::move(callback)});
    }
    Subscription subscription([state = state_, key, id]() { unsubscribe(*state, key, id); });
    return {std::move(subscription), SubscriberActivation(std::move(active))};
  }

  // insert() with the subscriber active at once.
  Subscription insert_active(Key key, Callback callback) {
    auto [subscription, activate] = insert(std::move(key), std::move(callback));
    activate();
    return std::move(subscription);
  }

  // Removes the emitter and returns its active subscribers' callbacks in registration order.
  std::vector<Callback> remove(const Key& key) {
    std::optional<Map> map;
    {
      Borrow borrow(*state_);
      auto entry = state_->entries.find(key);
      if (entry == state_->entries.end()) return {};
      map = std::move(entry->second);
      state_->entries.erase(entry);
      ++state_->erasures;
    }
    std::vector<Callback> callbacks;
    if (map) {
      for (auto& [id, subscriber] : *map) {
        if (*subscriber.active) callbacks.push_back(std::move(subscriber.callback));
      }
    }
    return callbacks;
  }

  // Calls `f(callback)` for each active subscriber of `key`; a subscriber stays while f answers true.
  template <typename F>
  void retain(const Key& key, F&& f) {
    Map taken;
    typename std::map<Key, std::optional<Map>>::iterator entry;
    std::uint64_t erasures;
    {
      Borrow borrow(*state_);
      entry = state_->entries.find(key);
      if (entry == state_->entries.end() || !entry->second) return;
      taken = std::move(*entry->second);
      entry->second.reset();
      erasures = state_->erasures;
    }
    for (auto it = taken.begin(); it != taken.end();) {
      if (*it->second.active && !f(it->second.callback)) {
        it = taken.erase(it);
      } else {
        ++it;
      }
    }
    // Callbacks of subscriptions dropped during the walk are destroyed after the borrow ends:
    // they may own subscriptions of this same set.
    std::vector<typename Map::node_type> dropped;
    Borrow borrow(*state_);
    // The entry is still where it was unless some entry was erased during the walk.
    if (state_->erasures != erasures) entry = state_->entries.find(key);
    if (entry != state_->entries.end() && entry->second) taken.merge(*entry->second);
    auto& removed = state_->removed_while_out;
    if (!removed.empty()) {
      for (auto it = removed.lower_bound({key, 0}); it != removed.end() && !(key < it->first) && !(it->first < key);) {
        if (auto node = taken.extract(it->second)) dropped.push_back(std::move(node));
        it = removed.erase(it);
      }
    }
    // The walked map goes back into the emitter's entry, which stays in place (no erase and
    // re-insert per delivery); an entry removed meanwhile is made again.
    if (taken.empty()) {
      if (entry != state_->entries.end()) {
        state_->entries.erase(entry);
        ++state_->erasures;
      }
    } else if (entry != state_->entries.end()) {
      entry->second = std::move(taken);
    } else {
      state_->entries.emplace(key, std::move(taken));
    }
  }

  // Whether the emitter has an active subscriber (one taken out for delivery counts as present).
  bool has_active(const Key& key) const {
    Borrow borrow(*state_);
    auto entry = state_->entries.find(key);
    if (entry == state_->entries.end()) return false;
    if (!entry->second) return true;
    for (const auto& [id, subscriber] : *entry->second) {
      if (*subscriber.active) return true;
    }
    return false;
  }

  // The number of emitters that have subscribers.
  std::size_t len() const {
    Borrow borrow(*state_);
    return state_->entries.size();
  }

 private:
  struct Subscriber {
    std::shared_ptr<bool> active;
    Callback callback;
  };
  using Map = std::map<std::uint64_t, Subscriber>;
  struct State {
    std::map<Key, std::optional<Map>> entries;
    std::set<std::pair<Key, std::uint64_t>> removed_while_out;
    std::uint64_t next_id = 0;
    // Erasures from `entries`: a walk that saw none may keep using its entry's iterator.
    std::uint64_t erasures = 0;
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

  static void unsubscribe(State& state, const Key& key, std::uint64_t id) {
    typename Map::node_type dropped;  // destroyed after the borrow: it may own subscriptions of this set
    {
      Borrow borrow(state);
      auto entry = state.entries.find(key);
      if (entry == state.entries.end()) return;
      if (!entry->second) {
        state.removed_while_out.emplace(key, id);
        return;
      }
      dropped = entry->second->extract(id);
      if (entry->second->empty()) {
        state.entries.erase(entry);
        ++state.erasures;
      }
    }
  }

  std::shared_ptr<State> state_;
};

}  // namespace dore
