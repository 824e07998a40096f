// The line layout of every log record:
//
//   " ERROR xdb/migration/migrator.cpp:42 [3] Failed to migrate: version=4"
//
// level right-aligned in six columns (coloured when colour is on), the source path below the
// workspace's "/libs/" folder, the line, whole seconds since the first formatted record, the
// message, then " key=value" for each pair. The target is not printed.
#pragma once

#include <chrono>
#include <mutex>
#include <optional>
#include <string>

#include "xlog/log/record.h"

namespace xlog {

class Layout {
 public:
  using Clock = std::chrono::system_clock;

  explicit Layout(bool colour = false) : colour_(colour) {}

  // The bytes of one line, without the line feed.
  std::string format(const Record& record) const { return format_at(record, Clock::now()); }
  // The same at a given instant; the first call fixes the start instant.
  std::string format_at(const Record& record, Clock::time_point now) const;

 private:
  bool colour_;
  mutable std::once_flag start_once_;
  mutable Clock::time_point start_;
};

// The part of a source path after the first "/libs/", or the whole path.
std::string_view short_source_path(std::string_view path);

}  // namespace xlog
