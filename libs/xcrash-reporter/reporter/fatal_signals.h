// The fatal-signal side of crash reporting. The handler of SIGSEGV, SIGBUS, SIGILL, SIGFPE and
// SIGABRT writes a signal record (report_queue.h) without allocating or locking: the signal, the
// time, the breadcrumbs published last, and the backtrace; it then restores the default action
// and raises the signal again, so the process ends as it would have. The record is sent at the
// next start.
//
// One report per process: `claim_report` hands out the right to report once. A panic that is
// being reported, a second fatal signal while a report is written, or a signal raised by the
// abort after a reported panic, finds it taken and ends the process without a report.
#pragma once

#include <string>
#include <string_view>

namespace xcrash_reporter {

// Installs the handlers (with an alternate stack for the installing thread, so that a stack
// overflow there is reported too). `record_path` is where a record goes.
void install_fatal_signal_handlers(const std::string& record_path);
// Restores the default actions.
void remove_fatal_signal_handlers();
// The breadcrumbs that a record carries from now on; longer texts than the handler keeps are
// left out.
void publish_breadcrumbs(std::string_view json);
// True once per process.
bool claim_report();

}  // namespace xcrash_reporter
