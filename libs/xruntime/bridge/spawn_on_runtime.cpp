/*
 * Stops the program with the join error's description in the panic message.
 */
#include "xruntime/bridge/spawn_on_runtime.h"

namespace xruntime::detail {

void panic_runtime_failure(const JoinError& error) {
  vara::panic("The async runtime failed to run a task: " + error.describe());
}

}  // namespace xruntime::detail
