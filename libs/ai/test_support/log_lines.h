// A log sink for tests that keeps every line written to it, for checks on what was logged.
#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "xlog/log/log.h"

namespace ai::test {

class LogLines : public xlog::Sink {
 public:
  void write_line(std::string_view line) override {
    std::lock_guard lock(mutex);
    lines.emplace_back(line);
  }
  std::mutex mutex;
  std::vector<std::string> lines;
};

}  // namespace ai::test
