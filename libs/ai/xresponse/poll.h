// The answer of an incremental decoder asked for its next item: not yet (feed more bytes), an
// item, or the end of the body (given again on every later call).
#pragma once

#include <optional>
#include <utility>

namespace ai::xresponse {

template <typename T>
class Poll {
 public:
  static Poll pending() { return Poll(State::Pending); }
  static Poll end() { return Poll(State::End); }
  // The value is made in place from what is given: an item handed over is moved once.
  template <typename U = T>
  static Poll ready(U&& value) {
    Poll poll(State::Ready);
    poll.value_.emplace(std::forward<U>(value));
    return poll;
  }

  bool is_pending() const { return state_ == State::Pending; }
  bool is_end() const { return state_ == State::End; }
  bool is_ready() const { return state_ == State::Ready; }
  T& value() { return *value_; }
  const T& value() const { return *value_; }

 private:
  enum class State { Pending, Ready, End };
  explicit Poll(State state) : state_(state) {}
  State state_;
  std::optional<T> value_;
};

}  // namespace ai::xresponse
