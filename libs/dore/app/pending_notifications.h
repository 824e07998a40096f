// PendingNotifications: the entities whose notification is queued and not delivered yet, which
// every notify and every delivery asks about. Entity indices are dense, so the pending version of
// each index sits in an array: a look-up is one load, with no hash. An id whose index has another
// version pending (a stale id of a released entity, say), or that no dense index holds, goes to
// a small hash set instead.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "dore/app/flat_set.h"
#include "dore/entity/entity_id.h"

namespace dore {

// Beside each dense index's pending version sits the place of that entity's observers, once a
// delivery has found it, with the epoch it was found in (the observer set's erased count), so a
// delivery to the same entity needs no hash look-up while no observer entry was erased. `Place`
// is what the observer set names a place by.
template <typename Place = void>
class PendingNotifications {
 public:
  // Whether the id was added (false: it was pending already).
  bool insert(EntityId id) {
    if (id.index < slot_count_ && (id.version & 1) != 0) {
      std::uint32_t& pending = slots_[id.index].pending;
      if (pending == id.version) return false;
      if (pending == 0 && (others_.empty() || !others_.contains(id))) {
        pending = id.version;
        return true;
      }
    }
    return insert_slow(id);
  }

  void erase(EntityId id) { (void)take(id, 0); }

  // Erases the id and answers the place of its observers kept for it in `epoch`, or null when none
  // is kept (the caller finds it and may keep it with keep_place).
  Place* take(EntityId id, std::uint64_t epoch) {
    if (id.index < slot_count_ && (id.version & 1) != 0) {
      Slot& slot = slots_[id.index];
      if (slot.pending == id.version) {
        slot.pending = 0;
      } else if (!others_.empty()) {
        others_.erase(id);
      }
      return slot.place_version == id.version && slot.place_epoch == epoch ? slot.place : nullptr;
    }
    if (!others_.empty()) others_.erase(id);
    return nullptr;
  }

  // Keeps the place of the id's observers, found in `epoch`, for the next take (dense ids only).
  void keep_place(EntityId id, Place* place, std::uint64_t epoch) {
    if (id.index >= slot_count_ || (id.version & 1) == 0) return;
    Slot& slot = slots_[id.index];
    slot.place_version = id.version;
    slot.place_epoch = epoch;
    slot.place = place;
  }

  bool contains(EntityId id) const {
    if (in_array(id)) return true;
    // The set's empty places hold the null id, which is never pending.
    return !id.is_null() && !others_.empty() && others_.contains(id);
  }

 private:
  struct Slot {
    std::uint32_t pending = 0;        // the pending version, 0 for none
    std::uint32_t place_version = 0;  // the version whose observers' place is kept, 0 for none
    std::uint64_t place_epoch = 0;
    Place* place = nullptr;
  };

  // Whether the id is pending in the array (live ids have odd versions; 0 marks an empty place).
  bool in_array(EntityId id) const {
    return id.index < slot_count_ && slots_[id.index].pending == id.version && (id.version & 1) != 0;
  }

  // Indices up to this many get a place in the array; beyond it (the null id) the set takes them.
  static constexpr std::size_t kDenseLimit = std::size_t{1} << 24;

  bool insert_slow(EntityId id) {
    if (id.index >= slot_count_ && id.index < kDenseLimit && (id.version & 1) != 0 &&
        (others_.empty() || !others_.contains(id))) {
      slots_.resize(std::max<std::size_t>(std::size_t{id.index} + 1, slots_.size() * 2));
      slot_count_ = slots_.size();
      slots_[id.index].pending = id.version;
      return true;
    }
    return others_.insert(id);
  }

  std::vector<Slot> slots_;  // by index
  // slots_.size(), kept so that a look-up's bound is one load (a slot's size is no power of two).
  std::size_t slot_count_ = 0;
  FlatSet<EntityId> others_{EntityId::null()};
};

}  // namespace dore
