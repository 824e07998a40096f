// AsyncRuntime: the application's global async runtime for network and database work, and the
// two spawn functions through which the UI reaches it.
//
//   auto task = xruntime_app::spawn_on_runtime(app, fetch_models(client));       // Task<Result<...>>
//   xruntime_app::spawn_on_runtime_task(app, load_rows(pool),
//       [entity](Result<Rows> rows, dore::AsyncApp& cx) { ... update entities ... });
//
// The runtime task is spawned first, then a waiter on the background executor, then (for
// spawn_on_runtime_task) the continuation on the main thread. Dropping the returned task aborts
// the runtime work; detaching it lets the work run to its end. Runtime futures touch no entity:
// only continuations do, on the main thread.
#pragma once

#include <memory>
#include <type_traits>
#include <utility>

#include "dore/app/app.h"
#include "dore/app/async_app.h"
#include "scheduler/task/task.h"
#include "vara/source_location/source_location.h"
#include "xruntime/bridge/spawn_on_runtime.h"
#include "xruntime/runtime/runtime.h"

namespace xruntime_app {

class AsyncRuntime {
 public:
  explicit AsyncRuntime(std::unique_ptr<xruntime::Runtime> runtime) : runtime_(std::move(runtime)) {}

  xruntime::Runtime& runtime() const { return *runtime_; }

  // The global; stops the program when `init` has not run.
  static const AsyncRuntime& global(const dore::App& app);

 private:
  // Shared so that the global stays cheap to move; only the App owns it.
  std::shared_ptr<xruntime::Runtime> runtime_;
};

// Builds the runtime (five workers, timers and I/O) and installs it as the global. A runtime that
// cannot be built stops the program with "runtime should be initialized".
void init(dore::App& app);

template <typename T>
scheduler::Task<T> spawn_on_runtime(dore::App& app, scheduler::Task<T> future,
                                    vara::SourceLocation at = vara::SourceLocation::current()) {
  return xruntime::spawn_on_runtime(AsyncRuntime::global(app).runtime(), app.background_executor(), std::move(future),
                                    at);
}

namespace detail {

template <typename T, typename F>
auto continue_on_main(scheduler::Task<T> waiter, F continuation, dore::AsyncApp cx) {
  if constexpr (std::is_void_v<T>) {
    using R = std::invoke_result_t<F&, dore::AsyncApp&>;
    return [](scheduler::Task<T> waiter, F continuation, dore::AsyncApp cx) -> scheduler::Task<R> {
      co_await waiter;
      if constexpr (std::is_void_v<R>) {
        continuation(cx);
      } else {
        co_return continuation(cx);
      }
    }(std::move(waiter), std::move(continuation), std::move(cx));
  } else {
    using R = std::invoke_result_t<F&, T, dore::AsyncApp&>;
    return [](scheduler::Task<T> waiter, F continuation, dore::AsyncApp cx) -> scheduler::Task<R> {
      T output = co_await waiter;
      if constexpr (std::is_void_v<R>) {
        continuation(std::move(output), cx);
      } else {
        co_return continuation(std::move(output), cx);
      }
    }(std::move(waiter), std::move(continuation), std::move(cx));
  }
}

}  // namespace detail

// Runs `future` on the runtime, then `continuation(output, AsyncApp&)` on the main thread; the
// returned task yields the continuation's result. The continuation reaches the App through the
// AsyncApp, whose accesses fail with "app was released" once the App is gone.
template <typename T, typename F>
auto spawn_on_runtime_task(dore::App& app, scheduler::Task<T> future, F continuation,
                           vara::SourceLocation at = vara::SourceLocation::current()) {
  scheduler::Task<T> waiter = spawn_on_runtime(app, std::move(future), at);
  return app.spawn(
      [waiter = std::move(waiter), continuation = std::move(continuation)](dore::AsyncApp cx) mutable {
        return detail::continue_on_main(std::move(waiter), std::move(continuation), std::move(cx));
      },
      at);
}

}  // namespace xruntime_app
