// Crash reporting: the program's crash reports go to the crash-reporting service that the
// environment names, and nowhere when it names none.
//
//   auto guard = xcrash_reporter::init();              // second in main, after logging
//   xcrash_reporter::add_breadcrumb("lifecycle", "App initialized");
//   ... the program runs; dropping the guard closes reporting ...
//
// "SENTRY_DSN" names the endpoint; unset, empty or not parseable, reporting is inert: nothing is
// captured, written or sent. Otherwise every report carries the release "0.13.0", the
// environment "SENTRY_ENVIRONMENT" (default "production"), the telemetry context and the last
// 100 breadcrumbs, and:
// - a panic is sent from the panicking thread before the process aborts (it waits at most 2
//   seconds; a report that could not go stays queued for the next start);
// - a fatal signal writes a record under the cache folder (fatal_signals.h); the next start sends
//   it;
// - at start, a thread of the reporter sends what earlier runs left queued (at most 10 reports
//   are kept), and closing waits for it at most 2 seconds.
// One report per process: a panic inside the reporter, or a second fatal signal while a report
// is made, drops the report and ends the process.
#pragma once

#include <memory>
#include <string_view>

namespace xcrash_reporter {

struct Client;

class Guard {
 public:
  Guard() = default;
  explicit Guard(std::shared_ptr<Client> client) : client_(std::move(client)) {}
  Guard(Guard&&) noexcept = default;
  Guard& operator=(Guard&&) noexcept;
  ~Guard();

  bool enabled() const { return client_ != nullptr; }
  // Closes now: waits for the reports being sent at most 2 seconds.
  void close();

 private:
  std::shared_ptr<Client> client_;
};

// Sets reporting up from the environment and writes "crash reporter is initialized" at debug
// level. Never fails.
[[nodiscard]] Guard init();

// Adds a breadcrumb (type "default", level info, the current time) to the reports from now on.
// Does nothing while reporting is inert or closed.
void add_breadcrumb(std::string_view category, std::string_view message);

// Tests only: `step` runs inside every panic report, after the report is claimed and before it
// is built, so that a test can fail there the way a broken sender would.
void set_report_step_for_test(void (*step)());

}  // namespace xcrash_reporter
