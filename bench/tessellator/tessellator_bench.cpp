// Fills an area chart of 20,000 points (a line over the points, closed along its base) and
// prints the ratio of the fill to flattening the same path alone, both measured in this run.
#include <benchmark/benchmark.h>

#include <cmath>

#include "common/bench_ratio.h"
#include "tessellator/fill/fill.h"

namespace {

tessellator::Path area_chart(int n) {
  tessellator::Path p;
  for (int i = 0; i < n; ++i) {
    float t = static_cast<float>(i);
    tessellator::Point q{t * 2, 200 - 80 * std::sin(t * 0.05f) - 30 * std::sin(t * 0.9f) - 10 * std::cos(t * 2.3f)};
    if (i == 0) p.move_to(q);
    else p.line_to(q);
  }
  p.line_to({static_cast<float>(n - 1) * 2, 400});
  p.line_to({0, 400});
  p.close();
  return p;
}

const tessellator::Path& chart() {
  static const tessellator::Path path = area_chart(20000);
  return path;
}

void BM_FillChart(benchmark::State& state) {
  std::size_t triangles = 0;
  for (auto _ : state) {
    auto geometry = tessellator::fill(chart());
    triangles = geometry->indices.size() / 3;
    benchmark::DoNotOptimize(geometry);
  }
  state.counters["triangles"] = static_cast<double>(triangles);
}
BENCHMARK(BM_FillChart)->Unit(benchmark::kMillisecond);

void BM_FlattenChart(benchmark::State& state) {
  for (auto _ : state) {
    auto lines = tessellator::flatten(chart(), 0.1f);
    benchmark::DoNotOptimize(lines);
  }
}
BENCHMARK(BM_FlattenChart)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return bench_support::run_with_ratios(
      argc, argv, {{"20,000-point area chart, fill / flattening", "BM_FillChart", "BM_FlattenChart"}});
}
