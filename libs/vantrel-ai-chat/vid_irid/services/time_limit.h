// within_time: awaits a future spawned on the runtime for at most a given time. The result is the
// future's output, or none when the time ran out first, in which case the future is aborted.
#pragma once

#include <chrono>
#include <optional>
#include <utility>

#include "scheduler/task/task.h"
#include "xruntime/runtime/runtime.h"

namespace vantrel_ai_chat::vid_irid {

namespace detail {

template <typename T>
class WithinTime {
 public:
  WithinTime(xruntime::JoinHandle<T> join, xruntime::Sleep sleep) : join_(std::move(join)), sleep_(std::move(sleep)) {}

  bool poll_ready() { return join_.poll_ready() || sleep_.poll_ready(); }
  bool poll_suspend(scheduler::Waker waker) {
    if (!join_.poll_suspend(waker)) return false;
    return sleep_.poll_suspend(std::move(waker));
  }
  std::optional<T> poll_resume() {
    if (!join_.is_finished()) {
      join_.abort();
      return std::nullopt;
    }
    auto joined = join_.poll_resume();
    if (!joined) return std::nullopt;  // aborted elsewhere
    return std::move(*joined);
  }

 private:
  xruntime::JoinHandle<T> join_;
  xruntime::Sleep sleep_;
};

}  // namespace detail

template <typename T>
scheduler::Task<std::optional<T>> within_time(xruntime::Runtime& runtime, scheduler::Task<T> future,
                                              std::chrono::milliseconds limit) {
  detail::WithinTime<T> waiting(runtime.spawn(std::move(future)), runtime.sleep(limit));
  co_return co_await waiting;
}

}  // namespace vantrel_ai_chat::vid_irid
