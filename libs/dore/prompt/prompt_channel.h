// The one-shot channel through which a window prompt hands back the index of the chosen answer.
//
// The sender delivers at most one index; dropping it unsent closes the channel, and the receiver
// then completes with no index (the prompt was replaced, or its window closed). The receiver may
// be awaited from any task (`co_await receiver` yields std::optional<std::size_t>) or polled with
// `try_receive`. Sending happens on the main thread; the shared cell is locked for each access.
#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

#include "scheduler/task/waker.h"

namespace dore {

namespace detail {
struct PromptChannelState {
  std::mutex mutex;
  std::optional<std::size_t> answer;
  bool closed = false;
  scheduler::Waker waker;
};
}  // namespace detail

class PromptAnswerSender {
 public:
  explicit PromptAnswerSender(std::shared_ptr<detail::PromptChannelState> state) : state_(std::move(state)) {}
  PromptAnswerSender(PromptAnswerSender&&) noexcept = default;
  PromptAnswerSender& operator=(PromptAnswerSender&& other) noexcept {
    if (this != &other) {
      close();
      state_ = std::move(other.state_);
    }
    return *this;
  }
  ~PromptAnswerSender() { close(); }

  // Delivers the index and uses the sender up.
  void send(std::size_t answer) && { finish(answer); }

 private:
  void close() { finish(std::nullopt); }
  void finish(std::optional<std::size_t> answer) {
    auto state = std::move(state_);
    if (!state) return;
    scheduler::Waker waker;
    {
      std::lock_guard lock(state->mutex);
      state->answer = answer;
      state->closed = true;
      waker = std::move(state->waker);
    }
    waker.wake();
  }

  std::shared_ptr<detail::PromptChannelState> state_;
};

class PromptAnswerReceiver {
 public:
  explicit PromptAnswerReceiver(std::shared_ptr<detail::PromptChannelState> state) : state_(std::move(state)) {}

  // Whether the channel is done: answered or closed without an answer.
  bool is_closed() const {
    std::lock_guard lock(state_->mutex);
    return state_->closed;
  }
  // The answer once it was sent; none before, and none for a channel closed unanswered.
  std::optional<std::size_t> try_receive() const {
    std::lock_guard lock(state_->mutex);
    return state_->answer;
  }

  bool poll_ready() const { return is_closed(); }
  bool poll_suspend(scheduler::Waker waker) {
    std::lock_guard lock(state_->mutex);
    if (state_->closed) return false;
    state_->waker = std::move(waker);
    return true;
  }
  std::optional<std::size_t> poll_resume() const { return try_receive(); }

 private:
  std::shared_ptr<detail::PromptChannelState> state_;
};

inline std::pair<PromptAnswerSender, PromptAnswerReceiver> prompt_channel() {
  auto state = std::make_shared<detail::PromptChannelState>();
  return {PromptAnswerSender(state), PromptAnswerReceiver(state)};
}

}  // namespace dore
