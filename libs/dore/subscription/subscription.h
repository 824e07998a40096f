// Subscription: the registration of a callback in a SubscriberSet, held by whoever registered it.
// Dropping it unsubscribes; `detach` keeps the callback until its emitter goes away.
#pragma once

#include <utility>
#include <vector>

#include "dore/subscription/unique_function.h"

namespace dore {

class [[nodiscard]] Subscription {
 public:
  Subscription() = default;
  explicit Subscription(UniqueFunction<void()> unsubscribe) : unsubscribe_(std::move(unsubscribe)) {}
  Subscription(Subscription&&) noexcept = default;
  Subscription& operator=(Subscription&& other) noexcept {
    if (this != &other) {
      run();
      unsubscribe_ = std::move(other.unsubscribe_);
    }
    return *this;
  }
  ~Subscription() { run(); }

  // Gives up the handle without unsubscribing.
  void detach() && { unsubscribe_ = nullptr; }

 private:
  void run() {
    if (unsubscribe_) {
      auto unsubscribe = std::move(unsubscribe_);
      unsubscribe_ = nullptr;
      unsubscribe();
    }
  }
  UniqueFunction<void()> unsubscribe_;
};

}  // namespace dore
