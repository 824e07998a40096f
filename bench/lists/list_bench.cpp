// One frame of a uniform list scrolled by a row: the list measures one row, works out the visible
// range from the offset and builds only those rows. A list of 1,000,000 rows and one of 100 rows
// show the same rows in the same window, so the cost of a frame should not grow with the count
// and the ratio stays near 1.
#include <benchmark/benchmark.h>

#include <string>

#include "common/bench_ratio.h"
#include "dore/test_support/div_window.h"
#include "headless/components/uniform_list/uniform_list.h"

namespace {

using dore::px;
using headless::uniform_list::UniformList;
using headless::uniform_list::UniformListScrollHandle;

constexpr float kRowHeight = 20;

void scroll_by_a_row(benchmark::State& state) {
  std::size_t count = static_cast<std::size_t>(state.range(0));
  UniformListScrollHandle handle;
  dore::test::DivWindow window(
      [&](dore::Window&, dore::App&) {
        UniformList list(dore::ElementId::name(dore::SharedString::from_static("list")), count,
                         [](std::size_t start, std::size_t end, dore::Window&, dore::App&) {
                           std::vector<dore::AnyElement> rows;
                           for (std::size_t i = start; i < end; ++i) {
                             rows.push_back(dore::into_any_element(
                                 dore::div().size(300, kRowHeight).bg(dore::Hsla{float(i % 7) / 7.0f, 0.5f, 0.5f, 1})));
                           }
                           return rows;
                         });
        return dore::into_any_element(std::move(list).with_scroll_handle(handle));
      },
      {px(320), px(400)});
  window.redraw();
  // Both lists scroll back and forth over the same rows near their start: 40 rows of travel.
  int step = 0;
  for (auto _ : state) {
    int row = step % 80 < 40 ? step % 40 : 40 - step % 40;
    handle.base().set_offset({px(0), px(-kRowHeight * float(row))});
    window.redraw();
    ++step;
  }
  state.counters["frames"] = benchmark::Counter(static_cast<double>(state.iterations()));
}

BENCHMARK(scroll_by_a_row)->Arg(100)->Arg(1000000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return bench_support::run_with_ratios(
      argc, argv,
      {{"a frame scrolled by a row, 1,000,000 rows / 100 rows", "scroll_by_a_row/1000000", "scroll_by_a_row/100"}});
}
