// Runs the registered benchmarks and then prints, for each pair asked for, the time of a
// measured benchmark divided by the time of its baseline:
//
//   int main(int argc, char** argv) {
//     return bench_support::run_with_ratios(argc, argv, {{"sse framing / memchr line split",
//                                                         "BM_SseFraming", "BM_MemchrLineSplit"}});
//   }
//
// A benchmark is matched by its name or by its name followed by "/" and arguments; times are
// real time per iteration, whatever unit each benchmark reports in.
//
// One run of a pair can be off by a factor of two on a shared machine, so a ratio is measured in
// rounds: the first round is the ordinary run of every benchmark, printed as usual; each further
// round runs again, without printing, only the benchmarks some ratio names, in the reverse order
// of the round before. A round's ratio divides the two times of that round, and the ratio printed
// is the median of the rounds' ratios, followed by every round's ratio. `--ratio_rounds=N` sets
// the number of rounds (5 by default; 1 is the first round alone). A further round runs only while
// it fits, at the length of the round before it, in a minute of further rounds, so a binary of
// long benchmarks (whole-program starts, a window over thousands of messages) keeps its one run.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bench_support {

struct Ratio {
  std::string label;
  std::string measured;
  std::string baseline;
  // When set, the largest ratio the program aims at: a goal line follows the ratio's.
  double goal = 0;
};

// Seconds per iteration of every benchmark run, by its full name.
using RunTimes = std::map<std::string, double>;

inline void record_runs(const std::vector<benchmark::BenchmarkReporter::Run>& runs, RunTimes& times) {
  for (const auto& run : runs) {
    if (run.run_type != benchmark::BenchmarkReporter::Run::RT_Iteration || run.iterations == 0 || run.error_occurred) {
      continue;
    }
    times[run.benchmark_name()] = run.real_accumulated_time / static_cast<double>(run.iterations);
  }
}

// The full name of the first run named `name` (or `name/...`); empty when none ran.
inline std::string find_run(const RunTimes& times, const std::string& name) {
  for (const auto& [run, value] : times) {
    if (run == name || run.rfind(name + "/", 0) == 0) return run;
  }
  return {};
}

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    record_runs(runs, times_);
    ConsoleReporter::ReportRuns(runs);
  }
  const RunTimes& times() const { return times_; }

 private:
  RunTimes times_;
};

// Records the runs of a further round and prints nothing.
class SilentReporter : public benchmark::BenchmarkReporter {
 public:
  bool ReportContext(const Context&) override { return true; }
  void ReportRuns(const std::vector<Run>& runs) override { record_runs(runs, times_); }
  const RunTimes& times() const { return times_; }

 private:
  RunTimes times_;
};

// A filter that matches `name` and nothing else.
inline std::string exact_filter(std::string_view name) {
  std::string filter = "^";
  for (char c : name) {
    if (std::string_view(".[]{}()*+?^$|\\").find(c) != std::string_view::npos) filter += '\\';
    filter += c;
  }
  return filter + "$";
}

// Takes `--ratio_rounds=N` out of the arguments; `rounds` keeps its value when it is absent.
inline void take_rounds_flag(int& argc, char** argv, int& rounds) {
  constexpr std::string_view kFlag = "--ratio_rounds=";
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (arg.rfind(kFlag, 0) == 0) {
      rounds = std::max(1, std::atoi(argv[i] + kFlag.size()));
    } else {
      argv[kept++] = argv[i];
    }
  }
  argc = kept;
}

inline double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t mid = values.size() / 2;
  return values.size() % 2 == 1 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

inline int run_with_ratios(int argc, char** argv, const std::vector<Ratio>& ratios) {
  int rounds = 5;
  take_rounds_flag(argc, argv, rounds);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  using Clock = std::chrono::steady_clock;
  constexpr auto kFurtherRoundsBudget = std::chrono::seconds(60);
  RatioReporter reporter;
  auto round_start = Clock::now();
  benchmark::RunSpecifiedBenchmarks(&reporter);
  auto last_round = Clock::now() - round_start;
  std::vector<RunTimes> round_times{reporter.times()};

  // The benchmarks of the ratios whose two sides ran in the first round, each once.
  std::vector<std::string> names;
  for (const Ratio& ratio : ratios) {
    const std::string measured = find_run(round_times[0], ratio.measured);
    const std::string baseline = find_run(round_times[0], ratio.baseline);
    if (measured.empty() || baseline.empty()) continue;
    for (const std::string& run : {measured, baseline}) {
      if (std::find(names.begin(), names.end(), run) == names.end()) names.push_back(run);
    }
  }
  const auto further_start = Clock::now();
  for (int round = 1; round < rounds && !names.empty(); ++round) {
    if (Clock::now() - further_start + last_round > kFurtherRoundsBudget) break;
    round_start = Clock::now();
    std::reverse(names.begin(), names.end());
    SilentReporter silent;
    for (const std::string& name : names) benchmark::RunSpecifiedBenchmarks(&silent, exact_filter(name));
    round_times.push_back(silent.times());
    last_round = Clock::now() - round_start;
  }
  benchmark::Shutdown();

  for (const Ratio& ratio : ratios) {
    const std::string measured = find_run(round_times[0], ratio.measured);
    const std::string baseline = find_run(round_times[0], ratio.baseline);
    if (measured.empty() || baseline.empty()) continue;
    std::vector<double> each, measured_times, baseline_times;
    for (const RunTimes& times : round_times) {
      auto m = times.find(measured);
      auto b = times.find(baseline);
      if (m == times.end() || b == times.end() || b->second <= 0) continue;
      each.push_back(m->second / b->second);
      measured_times.push_back(m->second);
      baseline_times.push_back(b->second);
    }
    if (each.empty()) continue;
    std::string rounds_text;
    for (double value : each) {
      char buffer[32];
      std::snprintf(buffer, sizeof buffer, "%s%.3g", rounds_text.empty() ? "" : " ", value);
      rounds_text += buffer;
    }
    std::printf("ratio %s: %.3g (%s %.4g ms, %s %.4g ms per iteration, medians of %zu round%s; each round: %s)\n",
                ratio.label.c_str(), median(each), ratio.measured.c_str(), median(measured_times) * 1e3,
                ratio.baseline.c_str(), median(baseline_times) * 1e3, each.size(), each.size() == 1 ? "" : "s",
                rounds_text.c_str());
    if (ratio.goal > 0) {
      std::printf("goal %s: %.3g (at most %.3g: %s)\n", ratio.label.c_str(), median(each), ratio.goal,
                  median(each) <= ratio.goal ? "met" : "missed");
    }
  }
  return 0;
}

// A figure a benchmark measured against its goal, printed as one line after the ratios:
// "goal <label>: <value> <unit> (at most <limit> <unit>: met)", or "missed", or "not measured"
// when the figure is absent.
struct Goal {
  std::string label;
  std::optional<double> value;
  double limit = 0;
  std::string unit;
};

inline void print_goals(const std::vector<Goal>& goals) {
  for (const Goal& goal : goals) {
    if (!goal.value) {
      std::printf("goal %s: not measured (at most %.4g %s)\n", goal.label.c_str(), goal.limit, goal.unit.c_str());
      continue;
    }
    std::printf("goal %s: %.4g %s (at most %.4g %s: %s)\n", goal.label.c_str(), *goal.value, goal.unit.c_str(),
                goal.limit, goal.unit.c_str(), *goal.value <= goal.limit ? "met" : "missed");
  }
}

}  // namespace bench_support
