// Focus slots: the application-wide table behind every FocusHandle. A slot is named by a
// FocusId (index and version; a live slot has an odd version, version 0 names nothing) and
// counts its live handles. The table is shared with other threads behind one reader-writer
// lock: resolving, cloning and dropping take it shared (the counts are atomic), creating a slot,
// setting tab fields and releasing take it exclusively. A slot whose count fell to zero stays
// until release_dropped frees it; only then does its id stop resolving. The drop that takes a
// count to zero records the id, so releasing costs nothing when no handle went.
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "dore/entity/drop_signal.h"

namespace dore {

struct FocusId {
  std::uint32_t index = 0;
  std::uint32_t version = 0;  // 0: no focus

  bool is_none() const { return version == 0; }
  bool operator==(const FocusId&) const = default;
  auto operator<=>(const FocusId&) const = default;
  // "FocusId(3v1)"
  std::string debug() const { return fmt::format("FocusId({}v{})", index, version); }
};

class FocusMap {
 public:
  // Drops are signalled through `drop_signal` (the App shares its own with its other tables).
  explicit FocusMap(std::shared_ptr<DropSignal> drop_signal = std::make_shared<DropSignal>());
  FocusMap(const FocusMap&) = delete;
  FocusMap& operator=(const FocusMap&) = delete;

  struct Resolved {
    std::int64_t tab_index;
    bool tab_stop;
  };

  // A new slot with one handle counted, tab index 0, not a tab stop.
  FocusId allocate();
  // Counts one more handle for a live id whose count is not zero; none for anything else.
  std::optional<Resolved> retain(FocusId id) const;
  // Counts one handle less; the id must name a slot (a broken invariant otherwise).
  void release(FocusId id) const;
  // Sets the tab fields of a live slot with that exact id; stale ids change nothing.
  void set_tab_index(FocusId id, std::int64_t tab_index);
  void set_tab_stop(FocusId id, bool tab_stop);

  // Frees every live slot whose count is zero and returns their ids, in index order. The caller
  // blurs the windows focused on them. Returns at once when no count reached zero since the last
  // call.
  std::vector<FocusId> release_dropped();
  // Whether release_dropped has anything to free.
  bool has_dropped() const { return drop_signal_->raised(DropSignal::kFocus); }

  std::size_t live_count() const;
  // Whether the id names a live slot with a count above zero.
  bool resolves(FocusId id) const;

 private:
  struct Slot {
    std::uint32_t version = 0;
    std::uint32_t next_free = 0;                      // for a vacant slot
    mutable std::atomic<std::uint64_t> ref_count{0};  // changed under the shared lock
    std::int64_t tab_index = 0;
    bool tab_stop = false;
  };
  // The slot of a live id (exact version); null otherwise. Needs the lock held.
  const Slot* find(FocusId id) const;
  Slot* find(FocusId id);

  mutable std::shared_mutex lock_;
  std::deque<Slot> slots_;  // a deque: slots never move, so atomics stay in place
  // The ids whose count reached zero, recorded by the drop that did it.
  mutable std::mutex dropped_lock_;
  mutable std::vector<FocusId> dropped_;
  const std::shared_ptr<DropSignal> drop_signal_;  // its kFocus bit: dropped_ holds ids
  std::uint32_t free_head_ = 1;
  std::size_t live_ = 0;
};

}  // namespace dore

template <>
struct std::hash<dore::FocusId> {
  std::size_t operator()(const dore::FocusId& id) const noexcept {
    return (static_cast<std::uint64_t>(id.version) << 32 | id.index) * 0x9e3779b97f4a7c15ull;
  }
};
