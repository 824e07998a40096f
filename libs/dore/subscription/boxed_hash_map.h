// BoxedHashMap: a hash map whose values live in boxes of their own, so a value's address holds
// until that value is erased, whatever else is inserted or erased meanwhile. The keys and box
// pointers sit in one array (open addressing, linear probing, backward-shift erasure), so a
// lookup is one hash and a short scan, with no node walk. Keys need std::hash and ==.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace dore {

template <typename Key, typename Value>
class BoxedHashMap {
 public:
  BoxedHashMap() = default;
  BoxedHashMap(const BoxedHashMap&) = delete;
  BoxedHashMap& operator=(const BoxedHashMap&) = delete;

  // The value under `key`, or null.
  Value* find(const Key& key) const {
    if (size_ == 0) return nullptr;
    const Place& place = places_[place_of(key)];
    return place.value ? place.value.get() : nullptr;
  }

  // The value under `key`, made (value-initialised) when there is none.
  Value& operator[](const Key& key) {
    if ((size_ + 1) * 2 > places_.size()) grow();
    Place& place = places_[place_of(key)];
    if (!place.value) {
      place.key = key;
      place.value = std::make_unique<Value>();
      ++size_;
    }
    return *place.value;
  }

  // Takes the value under `key` out of the map (null when there is none).
  std::unique_ptr<Value> take(const Key& key) {
    if (size_ == 0) return nullptr;
    std::size_t hole = place_of(key);
    std::unique_ptr<Value> taken = std::move(places_[hole].value);
    if (!taken) return nullptr;
    // Moves later keys of the same run back into the hole, so that probing needs no markers.
    const std::size_t mask = mask_;
    for (std::size_t next = (hole + 1) & mask; places_[next].value; next = (next + 1) & mask) {
      const std::size_t home = home_of(places_[next].key);
      // The key at `next` may fill the hole when its home does not lie in (hole, next].
      if (((next - home) & mask) >= ((next - hole) & mask)) {
        places_[hole] = std::move(places_[next]);
        hole = next;
      }
    }
    places_[hole] = Place{};
    --size_;
    return taken;
  }

  std::size_t size() const { return size_; }

 private:
  struct Place {
    Key key{};
    std::unique_ptr<Value> value;  // null: the place is empty
  };

  std::size_t home_of(const Key& key) const {
    // Fibonacci hashing spreads hashes that are identities (small integers) over the table.
    const std::uint64_t mixed = static_cast<std::uint64_t>(std::hash<Key>{}(key)) * 0x9e3779b97f4a7c15ull;
    return static_cast<std::size_t>(mixed >> 32) & mask_;
  }
  // The place holding `key`, or the empty place where it would go; the table must not be empty.
  std::size_t place_of(const Key& key) const {
    std::size_t at = home_of(key);
    while (places_[at].value && !(places_[at].key == key)) at = (at + 1) & mask_;
    return at;
  }

  void grow() {
    std::vector<Place> old(places_.empty() ? 8 : places_.size() * 2);
    old.swap(places_);
    mask_ = places_.size() - 1;
    for (Place& place : old) {
      if (place.value) places_[place_of(place.key)] = std::move(place);
    }
  }

  std::vector<Place> places_;
  // The size of `places_` less one (a power of two less one), kept so that a probe reads no size.
  std::size_t mask_ = 0;
  std::size_t size_ = 0;
};

}  // namespace dore
