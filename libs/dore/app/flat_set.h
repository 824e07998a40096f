// FlatSet: a hash set of small trivially copyable keys in one array (open addressing with linear
// probing), for the App's sets that change on every notify: inserting and erasing allocate only
// when the array grows. One key value stands for an empty place and is never stored.
#pragma once

#include <cstddef>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

namespace dore {

template <typename Key, typename Hash = std::hash<Key>>
class FlatSet {
  static_assert(std::is_trivially_copyable_v<Key>);

 public:
  explicit FlatSet(Key empty) : empty_(empty) {}
  FlatSet(const FlatSet&) = delete;
  FlatSet& operator=(const FlatSet&) = delete;

  // Whether the key was added (false: it was there already).
  bool insert(Key key) {
    if ((size_ + 1) * 2 > mask_ + 1) grow();  // an empty set (mask 0) grows too
    std::size_t at = place_of(key);
    if (slots_[at] == key) return false;
    slots_[at] = key;
    ++size_;
    return true;
  }

  bool contains(Key key) const { return !slots_.empty() && slots_[place_of(key)] == key; }

  // Whether the key was there.
  bool erase(Key key) {
    if (slots_.empty()) return false;
    std::size_t hole = place_of(key);
    if (!(slots_[hole] == key)) return false;
    // Moves later keys of the same run back into the hole, so that probing needs no markers.
    for (std::size_t next = (hole + 1) & mask_; !(slots_[next] == empty_); next = (next + 1) & mask_) {
      const std::size_t home = Hash{}(slots_[next]) & mask_;
      // The key at `next` may fill the hole when its home does not lie in (hole, next].
      if (((next - home) & mask_) >= ((next - hole) & mask_)) {
        slots_[hole] = slots_[next];
        hole = next;
      }
    }
    slots_[hole] = empty_;
    --size_;
    return true;
  }

  void clear() {
    for (Key& slot : slots_) slot = empty_;
    size_ = 0;
  }
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }

 private:
  // The place holding `key`, or the empty place where it would go.
  std::size_t place_of(Key key) const {
    std::size_t at = Hash{}(key)&mask_;
    while (!(slots_[at] == key) && !(slots_[at] == empty_)) at = (at + 1) & mask_;
    return at;
  }

  void grow() {
    std::vector<Key> old(slots_.empty() ? 16 : slots_.size() * 2, empty_);
    old.swap(slots_);
    mask_ = slots_.size() - 1;
    size_ = 0;
    for (Key key : old) {
      if (!(key == empty_)) slots_[place_of(key)] = key, ++size_;
    }
  }

  Key empty_;
  std::vector<Key> slots_;
  // The size of `slots_` less one (a power of two less one), kept so that a probe reads no size.
  std::size_t mask_ = 0;
  std::size_t size_ = 0;
};

}  // namespace dore
