/*
 * Keeps the runtime as a global of the App and looks it up again; init has to run before global,
 * and both panic instead of returning an error.
 */
#include "xruntime-app/async_runtime/async_runtime.h"

#include "dore/entity/type_id.h"
#include "vara/panic/panic.h"
#include "xlog/log/log.h"

namespace xruntime_app {

const AsyncRuntime& AsyncRuntime::global(const dore::App& app) {
  const AsyncRuntime* runtime = app.try_global<AsyncRuntime>();
  // Naming the missing type tells the reader which init was left out.
  if (!runtime) vara::panic(fmt::format("no global of type {}", dore::type_name_of<AsyncRuntime>()));
  return *runtime;
}

void init(dore::App& app) {
  xruntime::Runtime::Options options;
  options.worker_threads = 5;
  auto runtime = xruntime::Runtime::create(options);
  if (!runtime) vara::panic("runtime should be initialized");
  app.insert_global(AsyncRuntime(std::move(*runtime)));
  XLOG_DEBUG("xruntime_app", "xruntime is initialized");
}

}  // namespace xruntime_app
