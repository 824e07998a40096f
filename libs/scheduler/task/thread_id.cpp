#include "scheduler/task/thread_id.h"

#include <atomic>
#include <limits>

#include "vara/panic/panic.h"

namespace scheduler::detail {

std::uint32_t assign_thread_id() {
  static std::atomic<std::uint64_t> next{1};
  const std::uint64_t id = next.fetch_add(1, std::memory_order_relaxed);
  // An id that wrapped around would let one thread pass for another.
  if (id > std::numeric_limits<std::uint32_t>::max()) vara::panic("out of thread ids");
  this_thread_id = static_cast<std::uint32_t>(id);
  return this_thread_id;
}

}  // namespace scheduler::detail
