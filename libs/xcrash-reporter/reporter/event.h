// One crash report: what happened (a panic's message, or a fatal signal), the stack at that
// moment, and what travels with every report: release, environment, the telemetry context and
// the breadcrumbs. `envelope` writes it in the crash-reporting service's envelope form: a header
// line with the event id, an item header line, and the event as JSON.
//
// Only what is listed here goes into a report: no environment variable, command line, log line,
// key or message text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "xtelemetry/telemetry/telemetry_context.h"

namespace xcrash_reporter {

struct Frame {
  std::string function;       // demangled where possible; empty when unknown
  std::string module;         // the executable or library the address lies in
  std::uint64_t address = 0;  // instruction address
  bool operator==(const Frame&) const = default;
};

struct Breadcrumb {
  std::string category;
  std::string message;
  double timestamp = 0;  // seconds since the epoch
};

struct CrashEvent {
  enum class Kind : std::uint8_t { Panic, Signal };
  Kind kind = Kind::Panic;
  std::string message;        // Panic: the panic's message
  int signal = 0;             // Signal: its number
  double timestamp = 0;       // seconds since the epoch
  std::vector<Frame> frames;  // innermost first, as captured
};

struct ReportSettings {
  std::string release;      // "0.13.0"
  std::string environment;  // "production" unless the environment names one
  xtelemetry::TelemetryContext context;
};

// One line of the C library's symbolised backtrace, "module(function+0x1f) [0x55d0c0de]", as a
// frame; none when the line has no address.
std::optional<Frame> parse_frame_line(std::string_view line);
// Every frame of a block of such lines.
std::vector<Frame> parse_frame_lines(std::string_view lines);

// "SIGSEGV" and "Segmentation fault" for 11, and so on; "signal <n>" for others.
std::string signal_name(int signal);
std::string signal_description(int signal);

// The breadcrumbs as the event's "breadcrumbs" value: {"values":[...]}.
std::string breadcrumbs_json(const std::vector<Breadcrumb>& breadcrumbs);

// The envelope of `event` with a new event id; `breadcrumbs` is breadcrumbs_json's text.
std::string envelope(const CrashEvent& event, const ReportSettings& settings, std::string_view breadcrumbs);

// The event id of an envelope (its header's "event_id"), for tests and logs.
std::optional<std::string> envelope_event_id(std::string_view envelope);

}  // namespace xcrash_reporter
