/*
 * Creates and deletes the counted cells behind the validity flags, and stops the program when a
 * stale handle is used.
 */
#include "dore/arena/arena_box.h"

#include <unistd.h>

#include <string>

#include "vara/panic/panic.h"

namespace dore {

ArenaValidFlag ArenaValidFlag::make_valid() { return ArenaValidFlag(new Cell{}); }

void ArenaValidFlag::destroy(Cell* cell) { delete cell; }

void ArenaValidFlag::fail_access(vara::SourceLocation at) {
  std::string text = "Invalid access detected. Stacktrace:\n" + vara::capture_backtrace() + "\n";
  // The result is ignored because the panic follows whether or not the trace was written.
  [[maybe_unused]] auto written = ::write(STDERR_FILENO, text.data(), text.size());
  vara::panic("attempted to dereference an ArenaRef after its Arena was cleared", at);
}

}  // namespace dore
