// join_all: one task that runs several tasks at the same time and completes once every one of
// them has. The joined tasks are polled by the task that awaits the join, on its thread, each as
// soon as it is woken, so none waits for another and main-thread work stays on the main thread.
//
//   co_await scheduler::join_all(std::move(tasks));   // all finished
//
// Tasks that were spawned elsewhere keep running where they were spawned and are only awaited.
// Dropping the join (its awaiting task cancelled, a time limit passed) drops the tasks that
// have not finished, on the dropping thread.
#pragma once

#include <vector>

#include "scheduler/task/task.h"
#include "vara/source_location/source_location.h"

namespace scheduler {

Task<void> join_all(std::vector<Task<void>> tasks, vara::SourceLocation at = vara::SourceLocation::current());

}  // namespace scheduler
