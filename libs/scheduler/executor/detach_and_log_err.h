// Detaching a task whose output is a Result, logging a failure: the task is awaited by a
// main-thread task that, on error, writes the error chain at error level under the caller's
// component (the second part of the caller's source path, as xlog::log_err does) with the
// caller's file and line.
#pragma once

#include "scheduler/executor/foreground_executor.h"
#include "scheduler/task/task.h"
#include "vara/error/error.h"
#include "vara/source_location/source_location.h"
#include "xlog/log/log.h"

namespace scheduler {

namespace detail {
template <typename T>
Task<void> log_failure(Task<vara::Result<T>> task, vara::SourceLocation at) {
  vara::Result<T> result = co_await task;
  (void)xlog::log_err(std::move(result), at);
}
}  // namespace detail

template <typename T>
void detach_and_log_err(const ForegroundExecutor& executor, Task<vara::Result<T>> task,
                        vara::SourceLocation at = vara::SourceLocation::current()) {
  executor.spawn(detail::log_failure(std::move(task), at), at).detach();
}

}  // namespace scheduler
