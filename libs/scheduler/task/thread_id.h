// A small per-thread number, assigned on first use; cheaper to compare than std::thread::id and
// never reused within the process.
#pragma once

#include <cstdint>

namespace scheduler {

std::uint64_t current_thread_id();

}  // namespace scheduler
