// Keeps the log lines written while it lives (installed as the test logger).
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "xlog/log/log.h"

namespace syntax::test {

class LogLines {
 public:
  // `sink_` is already made here, as members are initialised before the constructor's body runs.
  LogLines() { xlog::install_for_test(sink_); }
  ~LogLines() { xlog::uninstall_for_test(); }
  LogLines(const LogLines&) = delete;
  LogLines& operator=(const LogLines&) = delete;

  // Returns a copy, so lines written later do not show in it.
  std::vector<std::string> lines() const { return sink_->lines(); }

 private:
  class Sink final : public xlog::Sink {
   public:
    // The view is copied into an owned string under the lock, so writers on several threads may
    // share the sink.
    void write_line(std::string_view line) override {
      std::lock_guard lock(mutex_);
      lines_.emplace_back(line);
    }
    std::vector<std::string> lines() const {
      std::lock_guard lock(mutex_);
      return lines_;
    }

   private:
    // Mutable so that the const reader can lock it.
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
  };
  std::shared_ptr<Sink> sink_ = std::make_shared<Sink>();
};

}  // namespace syntax::test
