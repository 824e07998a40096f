// Spawning and completing foreground tasks through the deterministic dispatcher, against the
// same number of plain std::function posts to a queue (the baseline, measured in the same run).
// Prints the ratio of the two as "ratio_to_baseline".
#include <benchmark/benchmark.h>

#include <cstdio>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "scheduler/test_support/test_dispatcher.h"

namespace {

constexpr int kTasks = 1'000'000;

scheduler::Task<int> one(int value) { co_return value; }

double g_tasks_seconds = 0;
double g_baseline_seconds = 0;

void BM_SpawnForegroundTasks(benchmark::State& state) {
  for (auto _ : state) {
    auto dispatcher = std::make_shared<scheduler::test::TestDispatcher>();
    scheduler::test::TestExecutors executors(dispatcher);
    std::vector<scheduler::Task<int>> tasks;
    tasks.reserve(kTasks);
    for (int i = 0; i < kTasks; ++i) tasks.push_back(executors.foreground.spawn(one(i)));
    dispatcher->run_until_parked();
    long long sum = 0;
    for (auto& task : tasks) sum += std::move(task).take_ready();
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kTasks);
}

void BM_StdFunctionPosts(benchmark::State& state) {
  for (auto _ : state) {
    std::deque<std::function<void()>> queue;
    std::vector<int> results(kTasks);
    for (int i = 0; i < kTasks; ++i) queue.push_back([&results, i] { results[i] = i; });
    while (!queue.empty()) {
      queue.front()();
      queue.pop_front();
    }
    long long sum = 0;
    for (int value : results) sum += value;
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kTasks);
}

BENCHMARK(BM_SpawnForegroundTasks)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StdFunctionPosts)->Unit(benchmark::kMillisecond)->UseRealTime();

// Keeps the per-iteration real time of both runs to print their ratio at the end.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const auto& run : runs) {
      if (run.run_type != Run::RT_Iteration || run.iterations == 0) continue;
      double seconds = run.real_accumulated_time / static_cast<double>(run.iterations);
      if (run.benchmark_name().find("BM_SpawnForegroundTasks") == 0) g_tasks_seconds = seconds;
      if (run.benchmark_name().find("BM_StdFunctionPosts") == 0) g_baseline_seconds = seconds;
    }
    ConsoleReporter::ReportRuns(runs);
  }
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  if (g_tasks_seconds > 0 && g_baseline_seconds > 0) {
    std::printf("ratio_to_baseline=%.2f (foreground tasks %.1f ms, std::function posts %.1f ms, %d each)\n",
                g_tasks_seconds / g_baseline_seconds, g_tasks_seconds * 1e3, g_baseline_seconds * 1e3, kTasks);
  }
  return 0;
}
