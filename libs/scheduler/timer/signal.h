// A one-shot signal: the receiving side completes when the sending side sends or is dropped.
// Thread-safe; used by Timer and by bridges that wait for another thread.
#pragma once

#include <memory>
#include <mutex>
#include <utility>

#include "scheduler/task/waker.h"

namespace scheduler {

namespace detail {
struct SignalState {
  std::mutex mutex;
  bool done = false;
  Waker waker;
};
}  // namespace detail

class SignalSender {
 public:
  SignalSender() = default;
  explicit SignalSender(std::shared_ptr<detail::SignalState> state) : state_(std::move(state)) {}
  SignalSender(SignalSender&&) noexcept = default;
  SignalSender& operator=(SignalSender&& other) noexcept {
    if (this != &other) {
      send();
      state_ = std::move(other.state_);
    }
    return *this;
  }
  ~SignalSender() { send(); }

  void send() {
    auto state = std::move(state_);
    if (!state) return;
    Waker waker;
    {
      std::lock_guard lock(state->mutex);
      state->done = true;
      waker = std::move(state->waker);
    }
    waker.wake();
  }

 private:
  std::shared_ptr<detail::SignalState> state_;
};

// Awaitable from a Task.
class SignalReceiver {
 public:
  explicit SignalReceiver(std::shared_ptr<detail::SignalState> state) : state_(std::move(state)) {}

  bool poll_ready() {
    std::lock_guard lock(state_->mutex);
    return state_->done;
  }
  bool poll_suspend(Waker waker) {
    std::lock_guard lock(state_->mutex);
    if (state_->done) return false;
    state_->waker = std::move(waker);
    return true;
  }
  void poll_resume() {}

 private:
  std::shared_ptr<detail::SignalState> state_;
};

inline std::pair<SignalSender, SignalReceiver> make_signal() {
  auto state = std::make_shared<detail::SignalState>();
  return {SignalSender(state), SignalReceiver(state)};
}

}  // namespace scheduler
