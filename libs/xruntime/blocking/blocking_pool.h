// Threads for blocking calls (file opens, reads, writes, renames), so that a slow disk, a stalled
// mount or a FIFO without a writer holds no runtime worker. A task awaits a call:
//
//   auto copied = pool.run([=](const xruntime::Cancellation& cancellation) { return copy(a, b, cancellation); });
//   vara::Result<void> result = co_await copied;
//
// A thread is started for a call when no thread is idle, up to `max_threads`; a thread idle for
// `keep_alive` ends. Dropping the awaiting task leaves the call running on its thread (a blocking
// system call cannot be interrupted); its result is dropped, and its Cancellation reports it, so
// that a long call made of chunks stops at the next one.
//
// After `shutdown` (the runtime's end) no call starts any more and the awaiting tasks stay
// pending, as the runtime's own tasks do; threads busy with a call end once it returns.
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <type_traits>
#include <utility>

#include "scheduler/task/waker.h"

namespace xruntime {

// Whether anyone still waits for the call it was given to.
class Cancellation {
 public:
  explicit Cancellation(std::shared_ptr<const std::atomic<bool>> cancelled) : cancelled_(std::move(cancelled)) {}
  bool is_cancelled() const { return cancelled_->load(std::memory_order_relaxed); }

 private:
  std::shared_ptr<const std::atomic<bool>> cancelled_;
};

namespace detail {

template <typename R>
struct CallState {
  std::mutex mutex;
  std::optional<R> result;
  scheduler::Waker waker;
  std::shared_ptr<std::atomic<bool>> cancelled = std::make_shared<std::atomic<bool>>(false);
};

}  // namespace detail

// The awaitable of one call; yields the call's result.
template <typename R>
class [[nodiscard]] BlockingCall {
 public:
  explicit BlockingCall(std::shared_ptr<detail::CallState<R>> state) : state_(std::move(state)) {}
  BlockingCall(BlockingCall&&) noexcept = default;
  BlockingCall& operator=(BlockingCall&&) = delete;
  ~BlockingCall() {
    if (state_) state_->cancelled->store(true, std::memory_order_relaxed);
  }

  bool poll_ready() {
    std::lock_guard lock(state_->mutex);
    return state_->result.has_value();
  }
  bool poll_suspend(scheduler::Waker waker) {
    std::lock_guard lock(state_->mutex);
    if (state_->result) return false;
    state_->waker = std::move(waker);
    return true;
  }
  R poll_resume() {
    std::lock_guard lock(state_->mutex);
    return std::move(*state_->result);
  }

 private:
  std::shared_ptr<detail::CallState<R>> state_;
};

class BlockingPool {
 public:
  struct Options {
    std::size_t max_threads = 64;
    std::chrono::milliseconds keep_alive{10'000};
  };

  BlockingPool() : BlockingPool(Options{}) {}
  explicit BlockingPool(Options options);
  BlockingPool(const BlockingPool&) = delete;
  BlockingPool& operator=(const BlockingPool&) = delete;
  ~BlockingPool() { shutdown(); }

  // Runs `call(const Cancellation&)` on a pool thread. The result type must not be void.
  template <typename F>
  auto run(F call) -> BlockingCall<std::invoke_result_t<F&, const Cancellation&>> {
    using R = std::invoke_result_t<F&, const Cancellation&>;
    static_assert(!std::is_void_v<R>, "a blocking call answers a value");
    auto state = std::make_shared<detail::CallState<R>>();
    submit([state, call = std::move(call)]() mutable {
      if (state->cancelled->load(std::memory_order_relaxed)) return;  // nobody waits any more
      R result = call(Cancellation(state->cancelled));
      scheduler::Waker waker;
      {
        std::lock_guard lock(state->mutex);
        state->result.emplace(std::move(result));
        waker = std::move(state->waker);
      }
      waker.wake();
    });
    return BlockingCall<R>(std::move(state));
  }

  // Starts no call any more; idle threads end. Idempotent.
  void shutdown();

  // Threads running now, busy or idle.
  std::size_t thread_count() const;

 private:
  struct State;
  void submit(std::function<void()> job);
  std::shared_ptr<State> state_;
};

}  // namespace xruntime
