// LogCapture: while it lives, the program's logger writes into it instead of standard output.
// Records below the logger's minimum level (error) are rejected before they are written.
#pragma once

#include <algorithm>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "xlog/log/log.h"

namespace headless::test {

class LogCapture {
 public:
  LogCapture() { xlog::install_for_test(sink_); }
  ~LogCapture() { xlog::uninstall_for_test(); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<std::string> lines() const { return sink_->lines(); }
  // How many lines hold `text`.
  std::size_t count(std::string_view text) const {
    std::vector<std::string> all = lines();
    return static_cast<std::size_t>(std::count_if(
        all.begin(), all.end(), [&](const std::string& line) { return line.find(text) != std::string::npos; }));
  }

 private:
  class Sink : public xlog::Sink {
   public:
    void write_line(std::string_view line) override {
      std::lock_guard lock(mutex_);
      lines_.emplace_back(line);
    }
    std::vector<std::string> lines() const {
      std::lock_guard lock(mutex_);
      return lines_;
    }

   private:
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
  };
  std::shared_ptr<Sink> sink_ = std::make_shared<Sink>();
};

}  // namespace headless::test
