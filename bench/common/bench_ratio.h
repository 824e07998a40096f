// Runs the registered benchmarks and then prints, for each pair asked for, the time of a
// measured benchmark divided by the time of its baseline from the same run:
//
//   int main(int argc, char** argv) {
//     return bench_support::run_with_ratios(argc, argv, {{"sse framing / memchr line split",
//                                                         "BM_SseFraming", "BM_MemchrLineSplit"}});
//   }
//
// A benchmark is matched by its name or by its name followed by "/" and arguments; times are
// real time per iteration, whatever unit each benchmark reports in.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace bench_support {

struct Ratio {
  std::string label;
  std::string measured;
  std::string baseline;
};

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration || run.iterations == 0) continue;
      seconds_[run.benchmark_name()] = run.real_accumulated_time / static_cast<double>(run.iterations);
    }
    ConsoleReporter::ReportRuns(runs);
  }

  // Seconds per iteration of the first run named `name` (or `name/...`); negative when absent.
  double seconds(const std::string& name) const {
    for (const auto& [run, value] : seconds_) {
      if (run == name || run.rfind(name + "/", 0) == 0) return value;
    }
    return -1;
  }

 private:
  std::map<std::string, double> seconds_;
};

inline int run_with_ratios(int argc, char** argv, const std::vector<Ratio>& ratios) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  for (const Ratio& ratio : ratios) {
    double measured = reporter.seconds(ratio.measured);
    double baseline = reporter.seconds(ratio.baseline);
    if (measured < 0 || baseline <= 0) continue;
    std::printf("ratio %s: %.3g (%s %.4g ms, %s %.4g ms per iteration)\n", ratio.label.c_str(), measured / baseline,
                ratio.measured.c_str(), measured * 1e3, ratio.baseline.c_str(), baseline * 1e3);
  }
  return 0;
}

}  // namespace bench_support
