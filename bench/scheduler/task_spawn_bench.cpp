// Spawning and completing foreground tasks through the deterministic dispatcher, against the
// same number of plain std::function posts to a queue (the baseline, measured in the same run).
// Prints the ratio of the two as "ratio_to_baseline".
#include <benchmark/benchmark.h>

#include "common/bench_ratio.h"

#include <cstdio>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "scheduler/test_support/test_dispatcher.h"

namespace {

constexpr int kTasks = 1'000'000;

scheduler::Task<int> one(int value) { co_return value; }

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

}  // namespace

int main(int argc, char** argv) {
  return bench_support::run_with_ratios(
      argc, argv,
      {{"one million foreground tasks / std::function posts", "BM_SpawnForegroundTasks", "BM_StdFunctionPosts"}});
}
