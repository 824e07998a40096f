// ArenaClearNeeded: the token a window draw hands back. Once the drawn frame is no longer
// needed, the caller calls `clear`, which clears the arena the draw allocated in (the App's);
// every element of the frame is dropped then, and handles to them fail their next access.
#pragma once

namespace dore {

class ElementArenaCell;

class [[nodiscard]] ArenaClearNeeded {
 public:
  // Clears the calling thread's current element arena.
  ArenaClearNeeded() = default;
  explicit ArenaClearNeeded(ElementArenaCell& arena) : arena_(&arena) {}
  void clear();

 private:
  ElementArenaCell* arena_ = nullptr;
};

}  // namespace dore
