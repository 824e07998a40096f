/*
 * Installs a capturing sink as the test logger for as long as a LogLines object lives, and answers
 * questions about the lines written so far.
 */
#include "xlog/test_support/log_lines.h"

namespace xlog::test {

LogLines::LogLines() { xlog::install_for_test(sink_); }
LogLines::~LogLines() { xlog::uninstall_for_test(); }

bool LogLines::contains(std::string_view text) const {
  // Searches a copy, so the sink's lock is not held during the search.
  for (const std::string& line : sink_->lines()) {
    if (line.find(text) != std::string::npos) return true;
  }
  return false;
}

std::vector<std::string> LogLines::lines() const { return sink_->lines(); }

void LogLines::Sink::write_line(std::string_view line) {
  std::lock_guard lock(mutex_);
  lines_.emplace_back(line);
}

std::vector<std::string> LogLines::Sink::lines() const {
  std::lock_guard lock(mutex_);
  return lines_;
}

}  // namespace xlog::test
