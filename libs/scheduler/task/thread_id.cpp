#include "scheduler/task/thread_id.h"

#include <atomic>

namespace scheduler {

std::uint64_t current_thread_id() {
  static std::atomic<std::uint64_t> next{1};
  thread_local std::uint64_t id = next.fetch_add(1, std::memory_order_relaxed);
  return id;
}

}  // namespace scheduler
