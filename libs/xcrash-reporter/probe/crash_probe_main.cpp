// A small program that sets crash reporting up the way the application does and then fails on
// command, for the crash reporter's tests:
//   crash_probe exit          adds the breadcrumb and exits normally (closing reporting)
//   crash_probe panic         panics
//   crash_probe null          writes through a null pointer
//   crash_probe panic-in-report   panics, and panics again inside the report
//   crash_probe null-in-report    panics, and writes through a null pointer inside the report
#include <cstdio>
#include <string_view>

#include "vara/panic/panic.h"
#include "xcrash-reporter/reporter/crash_reporter.h"
#include "xlog/log/log.h"

namespace {

// Writes through a null pointer. In assembly, so that the undefined-behaviour sanitizer of a
// sanitizer build lets it reach the processor's fault, as in the program.
void write_through_null() {
  long null_address = 0;
  asm volatile("movl $1, (%0)" : : "r"(null_address) : "memory");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  const std::string_view command = argv[1];
  xlog::init();
  xcrash_reporter::Guard guard = xcrash_reporter::init();
  xcrash_reporter::add_breadcrumb("lifecycle", "App initialized");
  std::printf("ready %s\n", guard.enabled() ? "enabled" : "inert");
  std::fflush(stdout);
  if (command == "exit") return 0;
  if (command == "panic") vara::panic("probe panicked");
  if (command == "null") write_through_null();
  if (command == "panic-in-report") {
    xcrash_reporter::set_report_step_for_test([] { vara::panic("panic inside the report"); });
    vara::panic("probe panicked");
  }
  if (command == "null-in-report") {
    xcrash_reporter::set_report_step_for_test([] { write_through_null(); });
    vara::panic("probe panicked");
  }
  return 3;
}
