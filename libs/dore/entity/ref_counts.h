// EntityRefCounts: the table of strong-handle counts, shared by every handle of one App and safe
// to use from any thread. Counting takes no lock: a slot's version and count share one atomic
// word, so a weak upgrade checks the version and adds one in a single compare-and-swap, and
// slots never move once made (they live in chunks of doubling size). One lock guards the rest:
// reserving and freeing slots, the list of dropped ids and the leak detector. The table never
// holds its lock while calling out, and the release step returns at once when nothing dropped.
//
// The leak detector: with LEAK_BACKTRACE set to a non-empty value (read once per run) every
// handle is registered with the place it was made; without it the counts stand for the handles
// and registering costs nothing. Whatever is still alive when the App's store closes the table
// is composed into a leak report.
//
// Lending: the App lends an observer a handle for one call on the main thread without touching
// the count word. The slot's lend depth stands for it: a lent slot is not freed even when its
// count reaches zero meanwhile (its release waits for the lend to end), and it may be counted up
// from zero again, by a copy of the lent handle or a weak upgrade, as if the lent handle counted.
#pragma once

#include <array>
#include <atomic>
#include <bit>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "dore/entity/drop_signal.h"
#include "dore/entity/entity_id.h"

namespace dore {

class EntityRefCounts : public std::enable_shared_from_this<EntityRefCounts> {
  struct Slot;

 public:
  // Drops are signalled through `drop_signal` (the App shares its own with its other tables).
  explicit EntityRefCounts(std::shared_ptr<DropSignal> drop_signal = std::make_shared<DropSignal>());
  ~EntityRefCounts();

  // The App's entity store lets go of the table: what is still alive is composed into the leak
  // report, and from now on handles count nothing (clones stop the program, upgrades fail).
  void close();
  bool is_open() const { return open_.load(std::memory_order_acquire); }
  // Whether an id was dropped since the last take_dropped.
  bool has_dropped() const { return drop_signal_->raised(DropSignal::kEntities); }
  // Signals drops the entity store keeps itself (a value released once it is put back), so that
  // the next flush asks the store for them.
  void signal_dropped() {
    std::lock_guard guard(lock_);
    drop_signal_->raise(DropSignal::kEntities);
  }
  EntityRefCounts(const EntityRefCounts&) = delete;
  EntityRefCounts& operator=(const EntityRefCounts&) = delete;

  // Occupies a slot with a count of one (the first strong handle's).
  EntityId reserve();
  // A strong handle was cloned; stops the program on an over-released id.
  void increment(EntityId id);
  // A strong handle went away; the id is recorded as dropped when its count reaches zero.
  void decrement(EntityId id) {
    Slot* slot = find(id);
    if (!slot) over_released(id);
    const std::uint64_t previous = slot->word.fetch_sub(1, std::memory_order_acq_rel);
    if (count_of(previous) <= 1) dropped_last(id, previous);
  }
  // Adds one strong count unless the slot is gone or the count is already zero (and not lent).
  bool try_upgrade(EntityId id) {
    if (id.index == 0 || (id.version & 1) == 0) return false;
    Slot* slot = slot_at(id.index);
    if (!slot) return false;
    // The version and the count in one compare-and-swap: a slot freed (or reused) meanwhile fails it.
    std::uint64_t word = slot->word.load(std::memory_order_acquire);
    while (version_of(word) == id.version && (count_of(word) != 0 || slot->lent.load(std::memory_order_acquire) != 0)) {
      if (slot->word.compare_exchange_weak(word, word + 1, std::memory_order_acq_rel)) return true;
    }
    return false;
  }

  // Where the count of an id lives, found once: a slot never moves while the table lives. A ref
  // that found no slot names one that no id ever holds, so that a lend asks it nothing apart.
  class SlotRef {
   private:
    friend class EntityRefCounts;
    Slot* slot_ = &no_slot_;
    // The slot's word holding the id's version and a count of one: the word holds that version
    // with a count above zero when it is at most kMaxCount - 1 above this.
    std::uint64_t live_from_ = 1;
  };
  SlotRef slot_ref(EntityId id) const {
    SlotRef ref;
    if (id.index != 0 && (id.version & 1) != 0) {
      if (Slot* slot = slot_at(id.index)) {
        ref.slot_ = slot;
        ref.live_from_ = std::uint64_t{id.version} << 32 | 1;
      }
    }
    return ref;
  }

  // Main thread only. Starts a lend of the id whose slot `ref` names (slot_ref of the table
  // `counts`) unless the entity was dropped or the table closed; lends nest. `counts` may be null
  // for a ref that found no slot, which never lends.
  static bool begin_lend(SlotRef ref, const EntityRefCounts* counts) {
    Slot* slot = ref.slot_;
    // The version and a count above zero in one comparison (the slot of no id holds neither).
    if (slot->word.load(std::memory_order_acquire) - ref.live_from_ > kMaxCount - 1) return false;
    if (!counts->is_open()) return false;
    // Only the main thread writes the depth, so a load and a store do; no read-modify-write.
    slot->lent.store(slot->lent.load(std::memory_order_relaxed) + 1, std::memory_order_release);
    return true;
  }
  // Ends a lend begun by begin_lend; the outermost end hands a release that waited to the next flush.
  void end_lend(SlotRef ref, EntityId id) {
    Slot* slot = ref.slot_;
    const std::uint32_t depth = slot->lent.load(std::memory_order_relaxed) - 1;
    slot->lent.store(depth, std::memory_order_release);
    if (depth == 0 && slot->release_deferred) release_after_lend(id, *slot);
  }
  // A strong handle made from a lent one: one count more, from zero too (the lend keeps the slot).
  void count_copy_of_lent(EntityId id) {
    Slot* slot = find(id);
    if (!slot || slot->lent.load(std::memory_order_relaxed) == 0) not_lent(id);
    const std::uint64_t previous = slot->word.fetch_add(1, std::memory_order_relaxed);
    if (count_of(previous) == UINT32_MAX) count_overflow();
  }
  // Takes the dropped ids and frees their slots, calling `on_freed` for each under the lock.
  // Answers nothing at once when no id was dropped since the last call.
  template <typename F>
  std::vector<EntityId> take_dropped(F&& on_freed);

  // Leak detector. Without LEAK_BACKTRACE only a first handle (which names its type) registers.
  std::uint64_t register_handle(EntityId id, std::optional<std::string_view> type_name) {
    if (!tracks_handles_ && !type_name) return 0;
    return register_handle_slow(id, type_name);
  }
  void unregister_handle(EntityId id, std::uint64_t handle_id) {
    if (tracks_handles_) unregister_tracked_handle(id, handle_id);
  }

  // Observers for tests and diagnostics.
  std::uint64_t count(EntityId id) const;
  std::size_t live_handles(EntityId id) const;
  bool handle_has_backtrace(EntityId id, std::uint64_t handle_id) const;
  // The leak report of the handles alive now (empty when none).
  std::string leak_report() const;

 private:
  // Chunk k holds the slots 2^k - 1 to 2^(k+1) - 2: 32 chunks cover every 32-bit index.
  static constexpr std::size_t kChunks = 32;
  static constexpr std::uint64_t kMaxCount = UINT32_MAX;
  // The slot a SlotRef names when it found none: its word stays 0, which no live id's is.
  static Slot no_slot_;

  struct Slot {
    // The version (odd while occupied) in the high half, the count of strong handles below it.
    std::atomic<std::uint64_t> word{0};
    // The depth of the main thread's lends; read by upgrades on any thread.
    std::atomic<std::uint32_t> lent{0};
    bool release_deferred = false;                   // main thread: dropped while lent, freed once the lend ends
    std::uint32_t next_free = EntityId::kNullIndex;  // while vacant; under the lock
    std::string_view type_name;                      // under the lock
  };
  struct HandleRecord {
    std::unordered_map<std::uint64_t, std::optional<std::vector<void*>>> handles;
    std::string type_name;
  };

  static std::uint32_t version_of(std::uint64_t word) { return static_cast<std::uint32_t>(word >> 32); }
  static std::uint32_t count_of(std::uint64_t word) { return static_cast<std::uint32_t>(word); }
  // The slot at `index` when its chunk has been made; needs no lock.
  Slot* slot_at(std::uint32_t index) const {
    if (index == EntityId::kNullIndex) return nullptr;
    const std::uint64_t position = std::uint64_t{index} + 1;
    const int chunk = std::bit_width(position) - 1;
    Slot* slots = chunks_[static_cast<std::size_t>(chunk)].load(std::memory_order_acquire);
    return slots ? slots + (position - (std::uint64_t{1} << chunk)) : nullptr;
  }
  // The slot of `id` when it holds that version.
  Slot* find(EntityId id) const {
    if (id.index == 0 || (id.version & 1) == 0) return nullptr;
    Slot* slot = slot_at(id.index);
    if (!slot || version_of(slot->word.load(std::memory_order_acquire)) != id.version) return nullptr;
    return slot;
  }
  [[noreturn]] static void over_released(EntityId id);
  [[noreturn]] static void not_lent(EntityId id);
  [[noreturn]] static void count_overflow();
  void release_after_lend(EntityId id, Slot& slot);
  // The count was one before a decrement (the id dropped), or zero (an over-release).
  void dropped_last(EntityId id, std::uint64_t previous);
  std::uint64_t register_handle_slow(EntityId id, std::optional<std::string_view> type_name);
  void unregister_tracked_handle(EntityId id, std::uint64_t handle_id);
  std::vector<EntityId> take_dropped_locked();

  mutable std::mutex lock_;
  const bool tracks_handles_;  // LEAK_BACKTRACE is set
  std::atomic<bool> open_{true};
  std::array<std::atomic<Slot*>, kChunks> chunks_{};
  std::uint32_t slot_count_ = 1;  // slot 0 is never handed out, so the first entity gets index 1
  std::uint32_t free_head_ = EntityId::kNullIndex;
  std::uint32_t live_ = 0;
  std::vector<EntityId> dropped_;
  const std::shared_ptr<DropSignal> drop_signal_;  // its kEntities bit: dropped_ holds ids
  std::uint64_t next_handle_id_ = 0;
  std::unordered_map<EntityId, HandleRecord> entity_handles_;
};

template <typename F>
std::vector<EntityId> EntityRefCounts::take_dropped(F&& on_freed) {
  if (!has_dropped()) return {};
  std::lock_guard guard(lock_);
  std::vector<EntityId> ids = take_dropped_locked();
  for (EntityId id : ids) on_freed(id);
  return ids;
}

}  // namespace dore
