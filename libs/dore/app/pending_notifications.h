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

class PendingNotifications {
 public:
  // Whether the id was added (false: it was pending already).
  bool insert(EntityId id) {
    if (id.index < versions_.size() && (id.version & 1) != 0) {
      std::uint32_t& pending = versions_[id.index];
      if (pending == id.version) return false;
      if (pending == 0 && (others_.empty() || !others_.contains(id))) {
        pending = id.version;
        return true;
      }
    }
    return insert_slow(id);
  }

  void erase(EntityId id) {
    if (in_array(id)) {
      versions_[id.index] = 0;
      return;
    }
    if (!others_.empty()) others_.erase(id);
  }

  bool contains(EntityId id) const {
    if (in_array(id)) return true;
    // The set's empty places hold the null id, which is never pending.
    return !id.is_null() && !others_.empty() && others_.contains(id);
  }

 private:
  // Whether the id is pending in the array (live ids have odd versions; 0 marks an empty place).
  bool in_array(EntityId id) const {
    return id.index < versions_.size() && versions_[id.index] == id.version && (id.version & 1) != 0;
  }

  // Indices up to this many get a place in the array; beyond it (the null id) the set takes them.
  static constexpr std::size_t kDenseLimit = std::size_t{1} << 24;

  bool insert_slow(EntityId id) {
    if (id.index >= versions_.size() && id.index < kDenseLimit && (id.version & 1) != 0 &&
        (others_.empty() || !others_.contains(id))) {
      versions_.resize(std::max<std::size_t>(std::size_t{id.index} + 1, versions_.size() * 2), 0);
      versions_[id.index] = id.version;
      return true;
    }
    return others_.insert(id);
  }

  std::vector<std::uint32_t> versions_;  // by index: the pending version, 0 for none
  FlatSet<EntityId> others_{EntityId::null()};
};

}  // namespace dore
