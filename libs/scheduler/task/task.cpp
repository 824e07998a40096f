/*
 * Out-of-line panics for broken task invariants.
 */
#include "scheduler/task/task.h"

#include "vara/panic/panic.h"

namespace scheduler::detail {

void panic_exception_in_task() { vara::panic("an exception escaped a task"); }
// Default-constructed and moved-from tasks end here too.
void panic_empty_task() { vara::panic("Task polled after it yielded its value"); }

}  // namespace scheduler::detail
