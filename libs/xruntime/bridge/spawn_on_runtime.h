// The bridge from the UI framework's executors to the async runtime. `spawn_on_runtime` spawns
// the future on the runtime first, then a waiter on the background executor that awaits the
// runtime task and yields its output; the waiter's Task is returned. Dropping that Task before
// the runtime task has finished aborts it; detaching it lets the runtime task run to its end.
// A runtime task that fails (is cancelled) while the waiter awaits it stops the program.
#pragma once

#include <optional>
#include <utility>

#include "scheduler/executor/background_executor.h"
#include "scheduler/task/task.h"
#include "vara/panic/panic.h"
#include "vara/source_location/source_location.h"
#include "xruntime/runtime/runtime.h"

namespace xruntime {

namespace detail {
// Aborts the runtime task when the waiter goes. Made before the waiter is spawned and handed to
// it as an argument, so it also goes with a waiter dropped before its first poll.
template <typename T>
class AbortOnDrop {
 public:
  explicit AbortOnDrop(AbortHandle<T> handle) : handle_(std::move(handle)) {}
  AbortOnDrop(AbortOnDrop&& other) noexcept : handle_(std::exchange(other.handle_, std::nullopt)) {}
  AbortOnDrop& operator=(AbortOnDrop&&) = delete;
  ~AbortOnDrop() {
    if (handle_) handle_->abort();
  }

 private:
  std::optional<AbortHandle<T>> handle_;
};

[[noreturn]] void panic_runtime_failure(const JoinError& error);

template <typename T>
Task<T> wait_for_runtime([[maybe_unused]] AbortOnDrop<T> abort_on_drop, JoinHandle<T> join) {
  JoinResult<T> result = co_await join;
  if (!result) panic_runtime_failure(result.error());
  if constexpr (!std::is_void_v<T>) co_return std::move(*result);
}
}  // namespace detail

template <typename T>
Task<T> spawn_on_runtime(Runtime& runtime, const scheduler::BackgroundExecutor& background, Task<T> future,
                         vara::SourceLocation at = vara::SourceLocation::current()) {
  JoinHandle<T> join = runtime.spawn(std::move(future), at);
  detail::AbortOnDrop<T> abort_on_drop(join.abort_handle());
  return background.spawn(detail::wait_for_runtime(std::move(abort_on_drop), std::move(join)));
}

}  // namespace xruntime
