/*
 * Takes the executor's id through `scheduler_`, which must stay declared before it.
 */
#include "scheduler/executor/foreground_executor.h"

namespace scheduler {

ForegroundExecutor::ForegroundExecutor(std::shared_ptr<PlatformScheduler> scheduler)
    : scheduler_(std::move(scheduler)), executor_id_(scheduler_->next_executor_id()) {}

}  // namespace scheduler
