// WindowInvalidator: the per-window record of views notified since the last draw and of whether
// the window must be drawn. Shared by the window and its request-frame callback; the window's
// drawing phase lives here so that notifications can tell a drawing window apart.
#pragma once

#include <cstdint>
#include <unordered_set>
#include <utility>

#include "dore/entity/entity_id.h"

namespace dore {

enum class DrawPhase : std::uint8_t { None = 0, Prepaint = 1, Paint = 2, Focus = 3 };

class WindowInvalidator {
 public:
  bool is_dirty() const { return dirty_; }
  void set_dirty(bool dirty) { dirty_ = dirty; }
  DrawPhase phase() const { return phase_; }
  void set_phase(DrawPhase phase) { phase_ = phase; }
  void add_dirty_view(EntityId view) { dirty_views_.insert(view); }
  const std::unordered_set<EntityId>& dirty_views() const { return dirty_views_; }
  std::unordered_set<EntityId> take_dirty_views() { return std::exchange(dirty_views_, {}); }
  // Hands an emptied set back so that its storage is reused.
  void give_back(std::unordered_set<EntityId> emptied) {
    emptied.clear();
    if (dirty_views_.empty()) dirty_views_ = std::move(emptied);
  }

 private:
  std::unordered_set<EntityId> dirty_views_;
  DrawPhase phase_ = DrawPhase::None;
  bool dirty_ = true;
};

}  // namespace dore
