/*
 * Turns a log record into one line of text. The first record formatted fixes the start instant
 * from which the seconds are counted, so lines that are to share a time base must go through the
 * same Layout.
 */
#include "xlog/layout/layout.h"

#include <fmt/format.h>

namespace xlog {

std::string_view level_name(Level level) {
  switch (level) {
    case Level::Trace: return "TRACE";
    case Level::Debug: return "DEBUG";
    case Level::Info: return "INFO";
    case Level::Warn: return "WARN";
    case Level::Error: return "ERROR";
    case Level::Fatal: return "FATAL";
  }
  return "ERROR";
}

namespace {

std::string_view level_colour(Level level) {
  switch (level) {
    case Level::Trace: return "\x1b[35m";
    case Level::Debug: return "\x1b[34m";
    case Level::Info: return "\x1b[32m";
    case Level::Warn: return "\x1b[33m";
    case Level::Error: return "\x1b[31m";
    case Level::Fatal: return "\x1b[91m";
  }
  return "";
}

}  // namespace

std::string_view short_source_path(std::string_view path) {
  constexpr std::string_view marker = "/libs/";
  auto at = path.find(marker);
  // "/w/libs/xdb/a.cpp" gives "xdb/a.cpp".
  return at == std::string_view::npos ? path : path.substr(at + marker.size());
}

std::string Layout::format_at(const Record& record, Clock::time_point now) const {
  // One thread sets the start; others arriving meanwhile wait and then read the value it set.
  std::call_once(start_once_, [&] { start_ = now; });
  // The system clock can be set back, so an instant before the start counts as 0. Fractions are
  // dropped: 3.9 seconds give 3.
  long long elapsed = now < start_ ? 0 : std::chrono::duration_cast<std::chrono::seconds>(now - start_).count();

  std::string line;
  line.reserve(64 + record.message.size());
  std::string_view name = level_name(record.level);
  // The names have four or five letters, so the unsigned subtraction gives 2 or 1 and cannot wrap.
  // Colour codes take no column and are left out of the width.
  line.append(6 - name.size(), ' ');
  if (colour_) {
    line += level_colour(record.level);
    line += name;
    line += "\x1b[0m";
  } else {
    line += name;
  }
  fmt::format_to(std::back_inserter(line), " {}:{} [{}] {}", record.file ? short_source_path(*record.file) : "",
                 record.line.value_or(0), elapsed, record.message);
  for (const auto& [key, value] : record.key_values) fmt::format_to(std::back_inserter(line), " {}={}", key, value);
  return line;
}

}  // namespace xlog
