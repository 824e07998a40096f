// One entity update with one observer: update the value, notify, flush (the observer runs once).
// The baseline does the same work through a plain list of std::function callbacks. Prints the
// ratio of the two, both measured in this run.
#include <benchmark/benchmark.h>

#include "common/bench_ratio.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "dore/app/app.h"
#include "dore/test_support/test_platform.h"

namespace {

struct Counter {
  long value = 0;
};

void BM_EntityUpdateNotifyFlush(benchmark::State& state) {
  dore::App app(std::make_shared<dore::test::TestPlatform>());
  auto counter = app.new_entity<Counter>(Counter{});
  long observed = 0;
  auto subscription =
      app.observe(counter, [&](dore::Entity<Counter> c, dore::App& app) { observed += c.read(app).value; });
  app.flush_effects();
  for (auto _ : state) {
    counter.update(app, [](Counter& c, dore::Context<Counter>& cx) {
      c.value += 1;
      cx.notify();
    });
    app.flush_effects();
  }
  benchmark::DoNotOptimize(observed);
  if (observed == 0) state.SkipWithError("the observer never ran");
}
BENCHMARK(BM_EntityUpdateNotifyFlush);

void BM_StdFunctionCallbackList(benchmark::State& state) {
  auto counter = std::make_unique<Counter>();
  long observed = 0;
  std::vector<std::function<void(const Counter&)>> observers;
  observers.emplace_back([&](const Counter& c) { observed += c.value; });
  bool pending = false;
  for (auto _ : state) {
    counter->value += 1;
    pending = true;
    if (pending) {
      pending = false;
      for (auto& observer : observers) observer(*counter);
    }
    benchmark::ClobberMemory();
  }
  benchmark::DoNotOptimize(observed);
}
BENCHMARK(BM_StdFunctionCallbackList);

}  // namespace

int main(int argc, char** argv) {
  return bench_support::run_with_ratios(argc, argv,
                                        {{"entity update + notify + flush / std::function callback list",
                                          "BM_EntityUpdateNotifyFlush", "BM_StdFunctionCallbackList"}});
}
