// Main-thread times of single frames and their summary: the calling thread's CPU time, so that a
// frame is charged for its own work and not for the runtime's or a server's threads, and the
// resident memory of this process.
#pragma once

#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <cstddef>
#include <fstream>
#include <string>
#include <vector>

namespace bench_support {

// CPU milliseconds the calling thread has used.
inline double thread_cpu_ms() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// This process's resident memory in MB.
inline double rss_mb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  }
  return 0;
}

class FrameTimes {
 public:
  void add(double ms) { times_.push_back(ms); }
  std::size_t count() const { return times_.size(); }
  double percentile(double p) const {
    if (times_.empty()) return 0;
    std::vector<double> sorted = times_;
    std::sort(sorted.begin(), sorted.end());
    auto at = static_cast<std::size_t>(p * static_cast<double>(sorted.size() - 1) + 0.5);
    return sorted[std::min(at, sorted.size() - 1)];
  }
  double max() const { return times_.empty() ? 0 : *std::max_element(times_.begin(), times_.end()); }
  // Counters `<prefix>_p99_ms`, `<prefix>_max_ms` and `<prefix>_frames`.
  void report(benchmark::State& state, const std::string& prefix) const {
    state.counters[prefix + "_p50_ms"] = percentile(0.5);
    state.counters[prefix + "_p99_ms"] = percentile(0.99);
    state.counters[prefix + "_max_ms"] = max();
    state.counters[prefix + "_frames"] = static_cast<double>(count());
  }

 private:
  std::vector<double> times_;
};

}  // namespace bench_support
