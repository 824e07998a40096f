// UniqueFunction: a move-only, type-erased callable. Callbacks kept by the runtime often own
// move-only things (subscriptions, tasks), which std::function cannot hold.
#pragma once

#include <memory>
#include <type_traits>
#include <utility>

namespace dore {

template <typename Signature>
class UniqueFunction;

template <typename R, typename... Args>
class UniqueFunction<R(Args...)> {
 public:
  UniqueFunction() = default;
  // Lets `= nullptr` empty a function, which Subscription relies on to run its callback at most
  // once.
  UniqueFunction(std::nullptr_t) {}
  // Leaves out UniqueFunction itself, so that a move uses the move constructor instead of wrapping
  // one function in another.
  template <typename F, typename = std::enable_if_t<!std::is_same_v<std::decay_t<F>, UniqueFunction> &&
                                                    std::is_invocable_r_v<R, F&, Args...>>>
  UniqueFunction(F&& f) : callable_(std::make_unique<Holder<std::decay_t<F>>>(std::forward<F>(f))) {}

  UniqueFunction(UniqueFunction&&) noexcept = default;
  UniqueFunction& operator=(UniqueFunction&&) noexcept = default;

  explicit operator bool() const { return callable_ != nullptr; }
  // Must not be called on an empty function, as the pointer is not checked. Being const covers
  // only the pointer: the held callable may still change its captures.
  R operator()(Args... args) const { return callable_->call(std::forward<Args>(args)...); }

 private:
  struct Callable {
    virtual ~Callable() = default;
    virtual R call(Args... args) = 0;
  };
  template <typename F>
  struct Holder final : Callable {
    explicit Holder(F&& f) : f(std::move(f)) {}
    explicit Holder(const F& f) : f(f) {}
    R call(Args... args) override { return f(std::forward<Args>(args)...); }
    F f;
  };
  std::unique_ptr<Callable> callable_;
};

}  // namespace dore
