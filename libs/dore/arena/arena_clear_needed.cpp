/*
 * Clears the token's arena under a borrow held until the clear returns.
 */
#include "dore/arena/arena_clear_needed.h"

#include "dore/arena/arena.h"

namespace dore {

void ArenaClearNeeded::clear() {
  if (arena_) {
    arena_->borrow()->clear();
  } else {
    element_arena_thread_local()->clear();
  }
}

}  // namespace dore
