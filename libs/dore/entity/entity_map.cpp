/*
 * Moves values between their slots, the leases that take them out and the list of released ones.
 * When take_dropped meets an id whose value is out, it frees the slot and remembers the id;
 * put_back_slow later matches that id and keeps the value for the next take_dropped. The version
 * in a slot tells whether it still belongs to a given id.
 */
#include "dore/entity/entity_map.h"

#include <algorithm>
#include <exception>

namespace dore {

void EntityLease::not_ended() {
  if (std::uncaught_exceptions() == 0) vara::panic("Leases must be ended with EntityMap::end_lease");
}

EntityMap::EntityMap(std::shared_ptr<DropSignal> drop_signal)
    : counts_(std::make_shared<EntityRefCounts>(std::move(drop_signal))) {}

EntityMap::~EntityMap() {
  // The values go first: dropping them drops the handles they hold, which still count.
  slot_count_ = 0;
  // With slot_count_ at zero already, a find made from a value's destructor sees no slot.
  slots_.clear();
  released_after_lease_.clear();
  counts_->close();
}

void EntityMap::mark_accessed(EntityId id) const {
  if (const Slot* slot = occupied_slot(id)) {
    mark_accessed(*slot, id);
  } else {
    accessed_.insert(id);
  }
}

std::size_t EntityMap::len() const {
  return static_cast<std::size_t>(
      std::count_if(slots_.begin(), slots_.end(), [](const Slot& slot) { return slot.value != nullptr; }));
}

void EntityMap::cannot_read(std::string_view type_name) noexcept {
  vara::panic(fmt::format("cannot read {} while it is already being updated", type_name));
}

void EntityMap::cannot_lease(LeaseFor purpose, std::string_view type_name) noexcept {
  vara::panic(fmt::format("cannot {} {} while it is already being updated",
                          purpose == LeaseFor::Update ? "lease" : "update", type_name));
}

void EntityMap::add_accessed(std::uint32_t index, std::uint32_t version) const noexcept {
  accessed_.insert(EntityId{index, version});
}

void EntityMap::insert(EntityId id, std::unique_ptr<AnyValue> value) {
  if (id.is_null()) return;
  if (id.index >= slot_count_) {
    // Index 5 in an empty map makes six slots. Growth may move them all, so no Slot reference may
    // be held across an insert.
    slots_.resize(static_cast<std::size_t>(id.index) + 1);
    slot_count_ = slots_.size();
  }
  Slot& slot = slots_[id.index];
  // Sets the low bit, the occupied form: 2 becomes 3, and 3 stays 3.
  std::uint32_t version = id.version | 1;
  if (!slot.value) {
    if (slot.version != version) slot.renew(version);
    slot.value = std::move(value);
  } else if (slot.version == version) {
    slot.value = std::move(value);
  } else if (slot.version > version) {
    // A newer entity took the slot: the stale value is dropped, the newer one left alone.
  } else {
    slot.renew(version);
    slot.value = std::move(value);
  }
  mark_accessed(id);
}

std::vector<std::pair<EntityId, std::unique_ptr<AnyValue>>> EntityMap::take_dropped() {
  std::vector<std::pair<EntityId, std::unique_ptr<AnyValue>>> released = std::move(released_after_lease_);
  released_after_lease_.clear();
  counts_->take_dropped([&](EntityId id) {
    accessed_.erase(id);
    if (id.index >= slot_count_) return;
    Slot& slot = slots_[id.index];
    if (slot.version != (id.version | 1)) return;
    if (!slot.value) {
      // Out for an update or a borrow: taken when it is put back. The slot is free meanwhile, as
      // the id's is in the table.
      slot.renew(id.version + 1);
      dropped_while_leased_.push_back(id);
      return;
    }
    // The id has just left accessed_, so the epoch must not claim that it is still there.
    slot.accessed_epoch = 0;
    released.emplace_back(id, std::move(slot.value));
  });
  return released;
}

void EntityMap::put_back_slow(EntityId id, std::unique_ptr<AnyValue> value) {
  auto dropped = std::find(dropped_while_leased_.begin(), dropped_while_leased_.end(), id);
  if (dropped == dropped_while_leased_.end()) {
    insert(id, std::move(value));
    return;
  }
  dropped_while_leased_.erase(dropped);
  released_after_lease_.emplace_back(id, std::move(value));
  // The table's record of this drop was taken earlier, and has_dropped asks only the table, so it
  // is signalled again for the value now waiting here.
  counts_->signal_dropped();
}

}  // namespace dore
