// For tests: keeps the log lines written while it lives (installed as the test logger, and
// uninstalled when it goes).
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "xlog/log/log.h"

namespace xlog::test {

class LogLines {
 public:
  LogLines();
  ~LogLines();
  LogLines(const LogLines&) = delete;
  LogLines& operator=(const LogLines&) = delete;

  // Whether some line holds `text`.
  bool contains(std::string_view text) const;
  std::vector<std::string> lines() const;

 private:
  class Sink final : public xlog::Sink {
   public:
    void write_line(std::string_view line) override;
    std::vector<std::string> lines() const;

   private:
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
  };
  std::shared_ptr<Sink> sink_ = std::make_shared<Sink>();
};

}  // namespace xlog::test
