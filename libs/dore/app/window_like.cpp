/*
 * Hands out and retires window ids from a slot vector whose free slots form a linked list through
 * next_free. Reserving, freeing and clearing take the lock exclusively, while queries share it. A
 * version's parity tells an occupied slot from a free one, so an old id stops matching as soon as
 * its slot is freed.
 */
#include "dore/app/window_like.h"

#include <mutex>

#include "vara/panic/panic.h"

namespace dore {

WindowIdMap::WindowIdMap() { slots_.push_back(Slot{0, 0}); }

WindowId WindowIdMap::reserve() {
  std::unique_lock guard(lock_);
  ++live_;
  if (free_head_ != 0) {
    std::uint32_t index = free_head_;
    Slot& slot = slots_[index];
    free_head_ = slot.next_free;
    // Even becomes odd, which marks the slot occupied: slot 1, freed at version 2, comes back as
    // {1, 3}, and the earlier {1, 1} still fails to match.
    slot.version += 1;
    return WindowId{index, slot.version};
  }
  if (slots_.size() >= 0xffffffffu) vara::panic("SlotMap number of elements overflow");
  slots_.push_back(Slot{1, 0});
  return WindowId{static_cast<std::uint32_t>(slots_.size() - 1), 1};
}

void WindowIdMap::free(WindowId id) {
  std::unique_lock guard(lock_);
  if (id.index == 0 || id.index >= slots_.size()) return;
  Slot& slot = slots_[id.index];
  if (slot.version != id.version || !(slot.version & 1)) return;
  slot.version += 1;
  slot.next_free = free_head_;
  free_head_ = id.index;
  --live_;
}

bool WindowIdMap::contains(WindowId id) const {
  std::shared_lock guard(lock_);
  return id.index != 0 && id.index < slots_.size() && slots_[id.index].version == id.version && (id.version & 1);
}

void WindowIdMap::clear() {
  std::unique_lock guard(lock_);
  for (std::uint32_t index = 1; index < slots_.size(); ++index) {
    Slot& slot = slots_[index];
    if (slot.version & 1) {
      slot.version += 1;
      slot.next_free = free_head_;
      free_head_ = index;
    }
  }
  live_ = 0;
}

std::size_t WindowIdMap::len() const {
  std::shared_lock guard(lock_);
  return live_;
}

}  // namespace dore
