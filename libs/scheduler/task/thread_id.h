// A small per-thread number, assigned on first use; cheaper to compare than std::thread::id and
// never reused within the process. Reading it after the first time is one thread-local load.
#pragma once

#include <cstdint>

namespace scheduler {

namespace detail {
// 0 until the thread first asks.
inline thread_local std::uint32_t this_thread_id = 0;
std::uint32_t assign_thread_id();
}  // namespace detail

inline std::uint32_t current_thread_id() {
  const std::uint32_t id = detail::this_thread_id;
  return id != 0 ? id : detail::assign_thread_id();
}

}  // namespace scheduler
