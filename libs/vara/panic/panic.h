// The one way the program stops on a broken invariant: the fixed message, where it was raised,
// and a backtrace go to standard error, then the panic hook runs (when one is set), then the
// process aborts.
#pragma once

#include <string>
#include <string_view>

#include <fmt/format.h>

#include "vara/source_location/source_location.h"

namespace vara {

[[noreturn]] void panic(std::string_view message, SourceLocation at = SourceLocation::current());

template <typename... Args>
[[noreturn]] void panicf(SourceLocation at, fmt::format_string<Args...> format, Args&&... args) {
  panic(fmt::format(format, std::forward<Args>(args)...), at);
}

// The call stack of the current thread, one frame a line.
std::string capture_backtrace();

// Runs on the panicking thread after the message is written and before the abort; the crash
// reporter's. A hook that panics itself only aborts sooner. Null removes it.
using PanicHook = void (*)(std::string_view message);
void set_panic_hook(PanicHook hook);

}  // namespace vara

// panic with a formatted message, at the caller's location.
#define VARA_PANIC(...) ::vara::panicf(::vara::SourceLocation::current(), __VA_ARGS__)
