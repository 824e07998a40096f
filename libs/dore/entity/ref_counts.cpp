/*
 * Takes entity slots from reservation through counting and dropping to reuse, and composes the
 * leak report. A slot starts with a count of one; the decrement that removes the last count puts
 * the id in dropped_ and raises the drop signal. A later take_dropped frees the slot unless it is
 * lent or has been counted up again. Counts change by atomic operations on the slot's word, while
 * lock_ guards dropped_, the free list, type names and handle records.
 */
#include "dore/entity/ref_counts.h"

#include <execinfo.h>

#include <bit>
#include <cstdlib>
#include <memory>
#include <mutex>

#include <fmt/format.h>

#include "vara/panic/panic.h"
#include "xlog/log/log.h"

namespace dore {
namespace {

// The highest index handed out is 0xfffffffe, so index + 1 fits in 32 bits and its chunk number is
// at most 31, the last entry of chunks_.
constexpr std::uint32_t kMaxSlots = 0xffffffffu;

bool leak_backtraces_enabled() {
  static const bool enabled = [] {
    const char* value = std::getenv("LEAK_BACKTRACE");
    return value != nullptr && *value != '\0';
  }();
  return enabled;
}

// Keeps at most 64 return addresses. Symbols are looked up only when a report is composed, so
// making a handle pays for the stack walk alone.
std::vector<void*> capture_frames() {
  std::vector<void*> frames(64);
  int count = ::backtrace(frames.data(), static_cast<int>(frames.size()));
  frames.resize(static_cast<std::size_t>(count));
  return frames;
}

std::string resolve_frames(const std::vector<void*>& frames) {
  // backtrace_symbols returns one malloc'd block, so only the outer pointer is freed. It is null
  // on failure, and every frame then prints as "?".
  std::unique_ptr<char*, decltype(&std::free)> symbols(
      ::backtrace_symbols(frames.data(), static_cast<int>(frames.size())), &std::free);
  std::string text;
  for (std::size_t i = 0; i < frames.size(); ++i) {
    text += fmt::format("  {:2}: {}\n", i, symbols ? symbols.get()[i] : "?");
  }
  return text;
}

// pack(3, 2) gives 0x0000000300000002. The version is widened first because shifting a 32-bit
// value by 32 is undefined.
std::uint64_t pack(std::uint32_t version, std::uint32_t count) { return std::uint64_t{version} << 32 | count; }

}  // namespace

// Its word 0 minus a live_from_ of 1 wraps to the largest 64-bit value, so begin_lend refuses this
// slot before it touches `counts`, which may be null.
EntityRefCounts::Slot EntityRefCounts::no_slot_;

EntityRefCounts::EntityRefCounts(std::shared_ptr<DropSignal> drop_signal)
    : tracks_handles_(leak_backtraces_enabled()), drop_signal_(std::move(drop_signal)) {}

EntityRefCounts::~EntityRefCounts() {
  for (auto& chunk : chunks_) delete[] chunk.load(std::memory_order_relaxed);
}

// Calls after the first do nothing once open_ is false. leak_report takes lock_ itself, so it must
// not be held here: std::mutex is not recursive.
void EntityRefCounts::close() {
  if (!open_.load(std::memory_order_acquire)) return;
  std::string report = leak_report();
  if (!report.empty()) XLOG_WARN("dore::entity::ref_counts", "{}", report);
  open_.store(false, std::memory_order_release);
}

EntityId EntityRefCounts::reserve() {
  std::lock_guard guard(lock_);
  if (free_head_ != EntityId::kNullIndex) {
    std::uint32_t index = free_head_;
    Slot& slot = *slot_at(index);
    free_head_ = slot.next_free;
    // A vacant slot's version is even, so adding one marks it occupied. Version 1 is freed as 2
    // and reused as 3, and old ids with version 1 no longer match.
    const std::uint32_t version = version_of(slot.word.load(std::memory_order_relaxed)) + 1;
    // Cleared so that a report does not give the new entity the previous one's type name.
    slot.type_name = {};
    slot.word.store(pack(version, 1), std::memory_order_release);
    ++live_;
    return EntityId{index, version};
  }
  if (slot_count_ >= kMaxSlots) vara::panic("SlotMap number of elements overflow");
  const std::uint32_t index = slot_count_++;
  const std::uint64_t position = std::uint64_t{index} + 1;
  // Index 5 gives position 6, bit width 3 and chunk 2, whose four slots serve indexes 3 to 6.
  const int chunk = std::bit_width(position) - 1;
  auto& slots = chunks_[static_cast<std::size_t>(chunk)];
  // Made here, under the lock, and published for the lock-free lookups.
  if (!slots.load(std::memory_order_relaxed)) slots.store(new Slot[std::size_t{1} << chunk], std::memory_order_release);
  slot_at(index)->word.store(pack(1, 1), std::memory_order_release);
  ++live_;
  return EntityId{index, 1};
}

void EntityRefCounts::increment(EntityId id) {
  // The caller holds a strong handle, so the slot cannot be freed meanwhile.
  Slot* slot = find(id);
  if (!slot) vara::panic("detected over-release of a entity");
  const std::uint64_t previous = slot->word.fetch_add(1, std::memory_order_relaxed);
  if (count_of(previous) == 0) vara::panic("Detected over-release of a entity.");
  // From UINT32_MAX the add has already carried into the version half, so the word no longer
  // belongs to this id.
  if (count_of(previous) == UINT32_MAX) count_overflow();
}

void EntityRefCounts::over_released(EntityId) { vara::panic("detected over-release of a handle."); }

void EntityRefCounts::not_lent(EntityId id) {
  vara::panic(fmt::format("a lent handle of entity {} outlived its lend", id.debug()));
}

void EntityRefCounts::count_overflow() { vara::panic("entity reference count overflow"); }

// Reached from the outermost end_lend. take_dropped_locked took the id off the list when it
// deferred the release, so it must be listed again to be freed.
void EntityRefCounts::release_after_lend(EntityId id, Slot& slot) {
  std::lock_guard guard(lock_);
  slot.release_deferred = false;
  // A copy of the lent handle or an upgrade may have counted it again; its own drop lists it then.
  if (slot.word.load(std::memory_order_acquire) != pack(id.version, 0)) return;
  dropped_.push_back(id);
  drop_signal_->raise(DropSignal::kEntities);
}

void EntityRefCounts::dropped_last(EntityId id, std::uint64_t previous) {
  // The subtraction has already happened: a previous count of 1 is an ordinary last drop, while 0
  // means it borrowed from the version half.
  if (count_of(previous) == 0) vara::panic("Detected over-release of a entity.");
  // A count of zero is raised again only while the slot is lent, and the slot is freed only once
  // its id is in the list (and no lend holds it).
  std::lock_guard guard(lock_);
  dropped_.push_back(id);
  drop_signal_->raise(DropSignal::kEntities);
}

std::vector<EntityId> EntityRefCounts::take_dropped_locked() {
  std::vector<EntityId> ids = std::move(dropped_);
  dropped_.clear();
  // Lowered under the same lock that dropped_last holds to list and raise, so a later drop raises
  // the signal again and is not lost.
  drop_signal_->lower(DropSignal::kEntities);
  std::size_t freed = 0;
  for (EntityId id : ids) {
    Slot* slot = find(id);
    // Listed twice (counted up from zero while lent, then dropped again): freed already.
    if (!slot) continue;
    if (slot->lent.load(std::memory_order_relaxed) != 0) {
      slot->release_deferred = true;
      continue;
    }
    // Fails when an upgrade counted it up from zero while it was lent: it lives on.
    std::uint64_t expected = pack(id.version, 0);
    if (!slot->word.compare_exchange_strong(expected, pack(id.version + 1, 0), std::memory_order_acq_rel)) continue;
    slot->next_free = free_head_;
    free_head_ = id.index;
    --live_;
    // Packs the freed ids at the front of the same vector; freed never passes the element being
    // read, and the loop works on a copy of it.
    ids[freed++] = id;
  }
  ids.resize(freed);
  return ids;
}

std::uint64_t EntityRefCounts::register_handle_slow(EntityId id, std::optional<std::string_view> type_name) {
  if (!tracks_handles_) {
    // The count stands for the handle; only the first handle's type name is kept, for the report.
    if (type_name) {
      std::lock_guard guard(lock_);
      // Stores a view, not a copy, so the name's text must outlive the slot's use of it.
      if (Slot* slot = find(id)) slot->type_name = *type_name;
    }
    return 0;
  }
  // The stack is walked before the lock is taken, which keeps other threads from waiting on it.
  std::optional<std::vector<void*>> backtrace = capture_frames();
  std::lock_guard guard(lock_);
  std::uint64_t handle_id = next_handle_id_++;
  auto [record, inserted] = entity_handles_.try_emplace(id);
  // Only the registration that creates the record names it; type names passed later for the same
  // id are ignored.
  if (inserted) record->second.type_name = type_name ? std::string(*type_name) : std::string("<unknown>");
  record->second.handles.emplace(handle_id, std::move(backtrace));
  return handle_id;
}

void EntityRefCounts::unregister_tracked_handle(EntityId id, std::uint64_t handle_id) {
  std::lock_guard guard(lock_);
  auto record = entity_handles_.find(id);
  if (record == entity_handles_.end()) return;
  record->second.handles.erase(handle_id);
  // A record exists only while it has handles, so entity_handles_ does not grow with entities long
  // gone.
  if (record->second.handles.empty()) entity_handles_.erase(record);
}

std::uint64_t EntityRefCounts::count(EntityId id) const {
  Slot* slot = find(id);
  return slot ? count_of(slot->word.load(std::memory_order_acquire)) : 0;
}

std::size_t EntityRefCounts::live_handles(EntityId id) const {
  // Without tracking there are no handle records, so the strong count answers instead.
  if (!tracks_handles_) return count(id);
  std::lock_guard guard(lock_);
  auto record = entity_handles_.find(id);
  return record == entity_handles_.end() ? 0 : record->second.handles.size();
}

bool EntityRefCounts::handle_has_backtrace(EntityId id, std::uint64_t handle_id) const {
  if (!tracks_handles_) return false;
  std::lock_guard guard(lock_);
  auto record = entity_handles_.find(id);
  if (record == entity_handles_.end()) return false;
  auto handle = record->second.handles.find(handle_id);
  return handle != record->second.handles.end() && handle->second.has_value();
}

std::string EntityRefCounts::leak_report() const {
  constexpr std::string_view kNoBacktrace = "(export LEAK_BACKTRACE to find allocation site)";
  std::lock_guard guard(lock_);
  std::string report;
  if (!tracks_handles_) {
    // One line per handle still counted.
    for (std::uint32_t index = 1; index < slot_count_; ++index) {
      const Slot& slot = *slot_at(index);
      const std::uint64_t word = slot.word.load(std::memory_order_acquire);
      // An even version marks a vacant slot. An occupied one with a count of 3 yields three
      // identical lines, and one with a count of 0 yields none.
      if ((version_of(word) & 1) == 0) continue;
      const EntityId id{index, version_of(word)};
      const std::string_view name = slot.type_name.empty() ? std::string_view("<unknown>") : slot.type_name;
      for (std::uint32_t n = 0; n < count_of(word); ++n) {
        report += fmt::format("Leaked handle for entity {} ({}): {}\n", name, id.debug(), kNoBacktrace);
      }
    }
    return report;
  }
  for (const auto& [id, record] : entity_handles_) {
    for (const auto& [handle_id, backtrace] : record.handles) {
      if (backtrace) {
        report += fmt::format("Leaked handle for entity {} ({}):\n{}\n", record.type_name, id.debug(),
                              resolve_frames(*backtrace));
      } else {
        report += fmt::format("Leaked handle for entity {} ({}): {}\n", record.type_name, id.debug(), kNoBacktrace);
      }
    }
  }
  return report;
}

}  // namespace dore
