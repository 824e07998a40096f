// The program's logging facade. Every record has a level and a target, the module path of the
// code that writes it:
//
//   XLOG_ERROR("xdb::migration", "Failed to migrate: version={}", version);
//
// `init` installs the one logger: records less severe than error are rejected before their
// message is formatted, the rest are written to standard output, one line each (see layout.h).
// Before `init` nothing is written.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "vara/error/error.h"
#include "vara/source_location/source_location.h"
#include "xlog/log/record.h"

namespace xlog {

// Installs the logger; a second call finds one in place and changes nothing.
void init();

// Where the installed logger writes; standard output unless a test redirects it.
class Sink {
 public:
  virtual ~Sink() = default;
  virtual void write_line(std::string_view line) = 0;
};

// Installs a logger that writes to `sink` instead of standard output (tests). Replaces any logger.
void install_for_test(std::shared_ptr<Sink> sink, bool colour = false);
// Removes the installed logger.
void uninstall_for_test();

// Records less severe than this are rejected; inline, so that a rejected level costs nothing at
// the call site.
inline constexpr Level kMinimumLevel = Level::Error;

// Whether a logger is installed.
bool logger_installed();

// Whether a record of this level would be written.
inline bool enabled(Level level) { return level >= kMinimumLevel && logger_installed(); }

void write(Level level, std::string_view target, std::string_view message, vara::SourceLocation at);

template <typename... Args>
void log(Level level, std::string_view target, vara::SourceLocation at, fmt::format_string<Args...> format,
         Args&&... args) {
  if (!enabled(level)) return;
  write(level, target, fmt::format(format, std::forward<Args>(args)...), at);
}

// The component of a source path: its second part split at "/", as in "<workspace>/dore/..."; an
// empty text when the path has no such part. Paths below "/libs/" are taken from there.
std::string_view component_of(std::string_view source_path);

// Logs a failed result at error level under the caller's component and hands the result back.
template <typename T>
vara::Result<T> log_err(vara::Result<T> result, vara::SourceLocation at = vara::SourceLocation::current()) {
  if (!result && enabled(Level::Error)) write(Level::Error, component_of(at.file), result.error().chain(), at);
  return result;
}

}  // namespace xlog

// The arguments are evaluated only when the record will be written.
#define XLOG_AT_(level, target, ...)                                                                        \
  do {                                                                                                      \
    if (::xlog::enabled(level)) ::xlog::log(level, target, ::vara::SourceLocation::current(), __VA_ARGS__); \
  } while (0)
#define XLOG_ERROR(target, ...) XLOG_AT_(::xlog::Level::Error, target, __VA_ARGS__)
#define XLOG_WARN(target, ...) XLOG_AT_(::xlog::Level::Warn, target, __VA_ARGS__)
#define XLOG_INFO(target, ...) XLOG_AT_(::xlog::Level::Info, target, __VA_ARGS__)
#define XLOG_DEBUG(target, ...) XLOG_AT_(::xlog::Level::Debug, target, __VA_ARGS__)
#define XLOG_TRACE(target, ...) XLOG_AT_(::xlog::Level::Trace, target, __VA_ARGS__)
