// A full frame (layout, prepaint, paint into the scene) of a view with 1,000 elements and 200
// text leaves, against the layout step alone on the same tree; prints the ratio. The text
// leaves are Divs of a fixed size: no text element is available to this benchmark yet.
#include <benchmark/benchmark.h>

#include "common/bench_ratio.h"

#include <cstdio>
#include <map>
#include <string>

#include "dore/div/div.h"
#include "dore/test_support/div_window.h"

namespace {

using namespace dore;

// 100 rows of 7 boxes and 2 text leaves: 100 + 700 + 200 = 1,000 elements.
AnyElement build_tree() {
  Div root = div().flex_col().size(1200, 2000);
  for (int row = 0; row < 100; ++row) {
    Div line = div().flex().p(2);
    for (int i = 0; i < 7; ++i) {
      line =
          std::move(line).child(div().size(20, 16).bg(Hsla{0.5f, 0.5f, 0.5f, 1}).border_1().hover(StyleRefinement{}));
    }
    for (int i = 0; i < 2; ++i) line = std::move(line).child(div().size(120, 16));
    root = std::move(root).child(std::move(line));
  }
  return into_any_element(std::move(root));
}

// Lays its child out and goes no further: the layout step alone.
struct LayoutOnly {
  using RequestLayoutState = std::monostate;
  using PrepaintState = std::monostate;
  AnyElement child;
  std::optional<ElementId> id() const { return std::nullopt; }
  std::pair<LayoutNodeId, RequestLayoutState> request_layout(const std::optional<UniqueElementId>&, Window& window,
                                                             App& app) {
    LayoutNodeId node = child.request_layout(window, app);
    return {window.request_layout_single_child(Style{}, node), {}};
  }
  PrepaintState prepaint(const std::optional<UniqueElementId>&, Bounds<Pixels>, RequestLayoutState&, Window&, App&) {
    return {};
  }
  void paint(const std::optional<UniqueElementId>&, Bounds<Pixels>, RequestLayoutState&, PrepaintState&, Window&,
             App&) {}
};

void run_frames(benchmark::State& state, bool layout_only) {
  test::DivWindow w(
      [layout_only](Window&, App&) {
        if (layout_only) return into_any_element(LayoutOnly{build_tree()});
        return build_tree();
      },
      {Pixels{1280}, Pixels{2000}});
  for (auto _ : state) {
    w.window().refresh();
    w.window().draw(w.app());
  }
  state.counters["quads"] = static_cast<double>(w.window().rendered_frame().scene.quads().size());
}

void BM_FullFrame(benchmark::State& state) { run_frames(state, false); }
void BM_LayoutOnly(benchmark::State& state) { run_frames(state, true); }
BENCHMARK(BM_FullFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LayoutOnly)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return bench_support::run_with_ratios(argc, argv, {{"full frame / layout alone", "BM_FullFrame", "BM_LayoutOnly"}});
}
