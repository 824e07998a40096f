/*
 * Keeps a table of counted slots and hands out ids that go stale once a slot is freed. A slot
 * starts with a count of one, is retained and released from different threads, and is recorded in
 * dropped_ by the release that reaches zero. release_dropped frees it later by bumping its version
 * and linking it into a free list. lock_ and dropped_lock_ are never held together.
 */
#include "dore/focus/focus_map.h"

#include <algorithm>
#include <mutex>
#include <utility>

#include "vara/panic/panic.h"

namespace dore {

FocusMap::FocusMap(std::shared_ptr<DropSignal> drop_signal) : drop_signal_(std::move(drop_signal)) {
  slots_.emplace_back();  // slot 0 is never handed out
}

FocusId FocusMap::allocate() {
  std::unique_lock guard(lock_);
  std::uint32_t index;
  // Vacant slots are chained through next_free, and a head equal to slots_.size() means none is
  // left. The table grows only then, so the chain's end stays right: with slot 1 freed in a table
  // of two, the head is 1 and its next_free is 2.
  if (free_head_ < slots_.size()) {
    index = free_head_;
    Slot& slot = slots_[index];
    free_head_ = slot.next_free;
    slot.version |= 1;
  } else {
    if (slots_.size() > 0xFFFFFFFFull - 2) vara::panic("focus map is full");
    index = static_cast<std::uint32_t>(slots_.size());
    slots_.emplace_back().version = 1;
    free_head_ = static_cast<std::uint32_t>(slots_.size());
  }
  Slot& slot = slots_[index];
  slot.ref_count.store(1, std::memory_order_relaxed);
  slot.tab_index = 0;
  slot.tab_stop = false;
  ++live_;
  return FocusId{index, slot.version};
}

const FocusMap::Slot* FocusMap::find(FocusId id) const {
  if (id.index >= slots_.size()) return nullptr;
  const Slot& slot = slots_[id.index];
  // Freed slots have even versions and slot 0 keeps version 0, so neither is found.
  if (slot.version != id.version || (slot.version & 1) == 0) return nullptr;
  return &slot;
}

FocusMap::Slot* FocusMap::find(FocusId id) { return const_cast<Slot*>(std::as_const(*this).find(id)); }

std::optional<FocusMap::Resolved> FocusMap::retain(FocusId id) const {
  std::shared_lock guard(lock_);
  const Slot* slot = find(id);
  if (slot == nullptr) return std::nullopt;
  auto& count = slot->ref_count;
  // If another thread takes the count from 1 to 0 after this load, the exchange fails and reloads
  // 0, and the loop then refuses the id.
  std::uint64_t current = count.load(std::memory_order_relaxed);
  // Never revive a slot whose last handle is gone: it is waiting to be freed.
  do {
    if (current == 0) return std::nullopt;
  } while (!count.compare_exchange_weak(current, current + 1, std::memory_order_acq_rel, std::memory_order_relaxed));
  return Resolved{slot->tab_index, slot->tab_stop};
}

void FocusMap::release(FocusId id) const {
  std::uint64_t previous;
  {
    std::shared_lock guard(lock_);
    const Slot* slot = find(id);
    if (slot == nullptr) VARA_PANIC("dropped a focus handle whose slot is gone: {}", id.debug());
    previous = slot->ref_count.fetch_sub(1, std::memory_order_acq_rel);
  }
  if (previous == 1) {
    // A count of zero is never raised again (retain refuses it), so the id stays dropped.
    std::lock_guard guard(dropped_lock_);
    dropped_.push_back(id);
    drop_signal_->raise(DropSignal::kFocus);
  }
}

void FocusMap::set_tab_index(FocusId id, std::int64_t tab_index) {
  std::unique_lock guard(lock_);
  if (Slot* slot = find(id)) slot->tab_index = tab_index;
}

void FocusMap::set_tab_stop(FocusId id, bool tab_stop) {
  std::unique_lock guard(lock_);
  if (Slot* slot = find(id)) slot->tab_stop = tab_stop;
}

std::vector<FocusId> FocusMap::release_dropped() {
  if (!has_dropped()) return {};
  std::vector<FocusId> freed;
  {
    // Swapping and lowering under one lock keeps the signal true to the list: an id recorded just
    // after the swap raises it again.
    std::lock_guard guard(dropped_lock_);
    freed.swap(dropped_);
    drop_signal_->lower(DropSignal::kFocus);
  }
  std::sort(freed.begin(), freed.end(), [](FocusId a, FocusId b) { return a.index < b.index; });
  std::unique_lock guard(lock_);
  for (FocusId id : freed) {
    Slot& slot = slots_[id.index];
    // Recorded when its count reached zero, which no retain undoes; freed only here.
    if (slot.version != id.version || slot.ref_count.load(std::memory_order_acquire) != 0) {
      VARA_PANIC("a dropped focus slot changed before its release: {}", id.debug());
    }
    // Each freed slot becomes the new head, so after freeing 2 and then 5 the next allocate
    // returns 5.
    slot.next_free = free_head_;
    free_head_ = id.index;
    ++slot.version;
    --live_;
  }
  return freed;
}

std::size_t FocusMap::live_count() const {
  std::shared_lock guard(lock_);
  return live_;
}

bool FocusMap::resolves(FocusId id) const {
  std::shared_lock guard(lock_);
  const Slot* slot = find(id);
  return slot != nullptr && slot->ref_count.load(std::memory_order_acquire) != 0;
}

}  // namespace dore
