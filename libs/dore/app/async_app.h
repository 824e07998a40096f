// WeakApp and AsyncApp: how asynchronous code reaches the App. Both hold only a weak reference;
// every access is an entry into the App (the work, then the flush). Once the App is gone an
// access fails with "app was released"; operations that cannot fail meaningfully stop the program
// with "app was released before async operation completed".
#pragma once

#include <memory>
#include <type_traits>
#include <utility>
#include <variant>

#include "dore/app/app.h"

namespace dore {

template <typename F>
using EntryResult = vara::Result<
    std::conditional_t<std::is_void_v<std::invoke_result_t<F, App&>>, std::monostate, std::invoke_result_t<F, App&>>>;

class WeakApp {
 public:
  WeakApp() = default;
  explicit WeakApp(std::weak_ptr<App> app) : app_(std::move(app)) {}

  std::shared_ptr<App> upgrade() const { return app_.lock(); }

  // Enters the App with `f(App&)`.
  template <typename F>
  EntryResult<F> update(F&& f) const {
    auto app = app_.lock();
    if (!app) return vara::fail("app was released");
    if constexpr (std::is_void_v<std::invoke_result_t<F, App&>>) {
      app->enter(std::forward<F>(f));
      return std::monostate{};
    } else {
      return app->enter(std::forward<F>(f));
    }
  }

 private:
  std::weak_ptr<App> app_;
};

class AsyncApp {
 public:
  AsyncApp(WeakApp app, scheduler::ForegroundExecutor foreground, scheduler::BackgroundExecutor background)
      : app_(std::move(app)), foreground_(std::move(foreground)), background_(std::move(background)) {}

  const WeakApp& weak_app() const { return app_; }
  const scheduler::ForegroundExecutor& foreground_executor() const { return foreground_; }
  const scheduler::BackgroundExecutor& background_executor() const { return background_; }

  template <typename F>
  EntryResult<F> update(F&& f) const {
    return app_.update(std::forward<F>(f));
  }

  template <typename T, typename F>
  auto update_entity(const Entity<T>& entity, F&& f) const {
    return app_.update([&](App& app) -> decltype(auto) { return app.update(entity, std::forward<F>(f)); });
  }

  template <typename T, typename B>
  Entity<T> new_entity(B&& build_or_value) const {
    auto entity = app_.update([&](App& app) { return app.new_entity<T>(std::forward<B>(build_or_value)); });
    if (!entity) vara::panic("app was released before async operation completed");
    return std::move(*entity);
  }

  // The App-level spawn (with its quitting check).
  template <typename F>
  auto spawn(F make, vara::SourceLocation at = vara::SourceLocation::current()) const {
    auto app = app_.upgrade();
    if (!app) vara::panic("app was released before async operation completed");
    return app->spawn(std::move(make), at);
  }

 private:
  WeakApp app_;
  scheduler::ForegroundExecutor foreground_;
  scheduler::BackgroundExecutor background_;
};

inline WeakApp App::weak() { return WeakApp(weak_from_this()); }
inline AsyncApp App::to_async() { return AsyncApp(weak(), foreground_, background_); }

}  // namespace dore
