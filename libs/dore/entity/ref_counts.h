// EntityRefCounts: the table of strong-handle counts, shared by every handle of one App and safe
// to use from any thread. One reader-writer lock guards it: count changes are atomic under the
// shared lock; structural changes (reserving and freeing slots, recording dropped ids, the leak
// detector) take the exclusive lock. The table never holds its lock while calling out.
//
// The leak detector counts live handles per entity; with LEAK_BACKTRACE set to a non-empty value
// (read once per run) each handle records where it was made. Whatever is still registered when the
// table goes is composed into a leak report.
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "dore/entity/entity_id.h"

namespace dore {

class EntityRefCounts {
 public:
  EntityRefCounts();
  ~EntityRefCounts();
  EntityRefCounts(const EntityRefCounts&) = delete;
  EntityRefCounts& operator=(const EntityRefCounts&) = delete;

  // Occupies a slot with a count of one (the first strong handle's).
  EntityId reserve();
  // A strong handle was cloned; stops the program on an over-released id.
  void increment(EntityId id);
  // A strong handle went away; the id is recorded as dropped when its count reaches zero.
  void decrement(EntityId id);
  // Adds one strong count unless the slot is gone or the count is already zero.
  bool try_upgrade(EntityId id);
  // Takes the dropped ids and frees their slots, calling `on_freed` for each under the lock.
  template <typename F>
  std::vector<EntityId> take_dropped(F&& on_freed);

  // Leak detector.
  std::uint64_t register_handle(EntityId id, std::optional<std::string_view> type_name);
  void unregister_handle(EntityId id, std::uint64_t handle_id);

  // Observers for tests and diagnostics.
  std::uint64_t count(EntityId id) const;
  std::size_t live_handles(EntityId id) const;
  bool handle_has_backtrace(EntityId id, std::uint64_t handle_id) const;
  // The leak report of the handles registered now (empty when none).
  std::string leak_report() const;

 private:
  struct Slot {
    explicit Slot(std::uint64_t value, std::uint32_t version) : value(value), version(version) {}
    std::atomic<std::uint64_t> value;  // the count while occupied; the next vacant index while vacant
    std::uint32_t version;             // odd while occupied
  };
  struct HandleRecord {
    std::unordered_map<std::uint64_t, std::optional<std::vector<void*>>> handles;
    std::string type_name;
  };

  const Slot* find(EntityId id) const;
  std::vector<EntityId> take_dropped_locked();

  mutable std::shared_mutex lock_;
  std::deque<Slot> slots_;
  std::uint32_t free_head_ = EntityId::kNullIndex;
  std::uint32_t live_ = 0;
  std::vector<EntityId> dropped_;
  std::uint64_t next_handle_id_ = 0;
  std::unordered_map<EntityId, HandleRecord> entity_handles_;
};

template <typename F>
std::vector<EntityId> EntityRefCounts::take_dropped(F&& on_freed) {
  std::unique_lock guard(lock_);
  std::vector<EntityId> ids = take_dropped_locked();
  for (EntityId id : ids) on_freed(id);
  return ids;
}

}  // namespace dore
