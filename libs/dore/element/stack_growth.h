// ensure_sufficient_stack: runs a call on a fresh 2 MiB stack segment when less than 128 KiB of
// the current thread's stack remain (or the remainder cannot be determined), so that deep element
// trees and their recursive layout never overflow the main thread's stack. The call runs in place
// otherwise. The segment is released when the call returns. The call must not throw.
#pragma once

#include <cstddef>

#include "dore/subscription/unique_function.h"

namespace dore {

inline constexpr std::size_t kStackRedZone = 128 * 1024;
inline constexpr std::size_t kStackSegmentSize = 2 * 1024 * 1024;

// The bytes left below the caller's frame on this thread's stack; 0 when unknown.
std::size_t remaining_stack();

void run_on_new_stack(void (*call)(void*), void* context);

template <typename F>
void ensure_sufficient_stack(F&& f) {
  std::size_t left = remaining_stack();
  if (left >= kStackRedZone) {
    f();
    return;
  }
  run_on_new_stack([](void* context) { (*static_cast<std::remove_reference_t<F>*>(context))(); }, &f);
}

}  // namespace dore
