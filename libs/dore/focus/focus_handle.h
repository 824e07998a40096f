// FocusHandle: a counted reference to a focus slot. Anything that can hold keyboard focus owns
// one; copies count as handles too, and the slot stays live (its id keeps resolving) while any
// handle exists. Dropping the last handle leaves the slot for the App's release step, which
// blurs windows still focused on it. Handles may be copied and dropped on any thread.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "dore/focus/focus_map.h"

namespace dore {

class DispatchTree;

class FocusHandle {
 public:
  // A handle on a new slot.
  static FocusHandle create(std::shared_ptr<FocusMap> map);
  // A new counted handle for a live id; none for a stale, vacant or released id.
  static std::optional<FocusHandle> for_id(FocusId id, std::shared_ptr<FocusMap> map);
  // The same, with version 0 meaning no focus.
  static std::optional<FocusHandle> from_id(std::optional<FocusId> id, std::shared_ptr<FocusMap> map);

  // A copy is a new counted handle whose tab fields come from the slot, not from this handle.
  FocusHandle(const FocusHandle& other);
  FocusHandle& operator=(const FocusHandle& other);
  FocusHandle(FocusHandle&& other) noexcept = default;
  FocusHandle& operator=(FocusHandle&& other) noexcept;
  ~FocusHandle();

  FocusId id() const { return id_; }
  std::int64_t tab_index() const { return tab_index_; }
  bool tab_stop() const { return tab_stop_; }

  // Set this handle's copy and the slot's field (when the slot is still live).
  FocusHandle tab_index(std::int64_t index) &&;
  void set_tab_index(std::int64_t index);
  FocusHandle tab_stop(bool tab_stop) &&;

  // Whether the focused id (as the window holds it; none or version 0 for no focus) lies at or
  // below this handle's element in the window's rendered dispatch tree.
  bool contains_focused(std::optional<FocusId> focused, const DispatchTree& rendered) const;

  // "FocusHandle(FocusId(3v1))"
  std::string debug() const;

 private:
  FocusHandle(FocusId id, std::int64_t tab_index, bool tab_stop, std::shared_ptr<FocusMap> map)
      : id_(id), tab_index_(tab_index), tab_stop_(tab_stop), map_(std::move(map)) {}
  void drop();

  FocusId id_;
  std::int64_t tab_index_ = 0;
  bool tab_stop_ = false;
  std::shared_ptr<FocusMap> map_;  // null only in a moved-from handle
};

}  // namespace dore
