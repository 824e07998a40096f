// Builds and lays out a flex tree of 10,001 nodes (a column of 100 rows of 99 boxes, some
// growing, some wrapping) with flexlayout and with Yoga, and prints the ratio of the two, both
// measured in this run. Each iteration builds the tree anew, as a frame does.
#include <benchmark/benchmark.h>

#include <fmt/format.h>
#include <yoga/Yoga.h>
#include "common/bench_ratio.h"

#include <map>
#include <string>
#include <vector>

#include "flexlayout/tree/tree.h"

namespace {

struct Box {
  float width = 0, height = 0;  // 0: auto
  float grow = 0, margin = 0, padding = 0;
  bool wrap = false, column = false;
  std::vector<int> children;
};

std::vector<Box> make_tree() {
  std::vector<Box> boxes(1);
  boxes[0] = Box{1200, 800, 0, 0, 4, false, true, {}};
  for (int r = 0; r < 100; ++r) {
    Box row;
    row.padding = 2;
    row.wrap = r % 3 == 0;
    row.margin = 1;
    std::vector<int> kids;
    for (int c = 0; c < 99; ++c) {
      Box leaf;
      int k = (r * 99 + c) % 7;
      leaf.width = k == 0 ? 0 : static_cast<float>(8 + k * 2);
      leaf.height = static_cast<float>(6 + (c % 5));
      leaf.grow = k == 0 ? 1.0f : 0.0f;
      leaf.margin = static_cast<float>(c % 2);
      kids.push_back(static_cast<int>(boxes.size()));
      boxes.push_back(leaf);
    }
    row.children = kids;
    boxes[0].children.push_back(static_cast<int>(boxes.size()));
    boxes.push_back(row);
  }
  return boxes;
}

const std::vector<Box>& tree() {
  static const std::vector<Box> boxes = make_tree();
  return boxes;
}

flexlayout::NodeId build(flexlayout::LayoutTree& t, int i, std::vector<flexlayout::NodeId>& scratch) {
  const Box& b = tree()[static_cast<std::size_t>(i)];
  flexlayout::Style s;
  s.display = flexlayout::Display::Flex;
  s.flex_direction = b.column ? flexlayout::FlexDirection::Column : flexlayout::FlexDirection::Row;
  s.flex_wrap = b.wrap ? flexlayout::FlexWrap::Wrap : flexlayout::FlexWrap::NoWrap;
  s.flex_shrink = 0;
  s.min_size = {flexlayout::Dimension::length(0), flexlayout::Dimension::length(0)};
  if (b.width > 0) s.size.width = flexlayout::Dimension::length(b.width);
  if (b.height > 0) s.size.height = flexlayout::Dimension::length(b.height);
  s.flex_grow = b.grow;
  auto m = flexlayout::Dimension::length(b.margin);
  s.margin = {m, m, m, m};
  auto p = flexlayout::LengthPercentage::length(b.padding);
  s.padding = {p, p, p, p};
  std::size_t mark = scratch.size();
  for (int c : b.children) scratch.push_back(build(t, c, scratch));
  std::vector<flexlayout::NodeId> kids(scratch.begin() + static_cast<std::ptrdiff_t>(mark), scratch.end());
  scratch.resize(mark);
  return t.new_node(s, kids);
}

YGNodeRef build_yoga(YGConfigRef config, int i) {
  const Box& b = tree()[static_cast<std::size_t>(i)];
  YGNodeRef n = YGNodeNewWithConfig(config);
  YGNodeStyleSetFlexDirection(n, b.column ? YGFlexDirectionColumn : YGFlexDirectionRow);
  YGNodeStyleSetFlexWrap(n, b.wrap ? YGWrapWrap : YGWrapNoWrap);
  YGNodeStyleSetAlignContent(n, YGAlignStretch);
  YGNodeStyleSetFlexShrink(n, 0);
  if (b.width > 0) YGNodeStyleSetWidth(n, b.width);
  if (b.height > 0) YGNodeStyleSetHeight(n, b.height);
  YGNodeStyleSetFlexGrow(n, b.grow);
  YGNodeStyleSetMargin(n, YGEdgeAll, b.margin);
  YGNodeStyleSetPadding(n, YGEdgeAll, b.padding);
  uint32_t k = 0;
  for (int c : b.children) YGNodeInsertChild(n, build_yoga(config, c), k++);
  return n;
}

void BM_Flexlayout(benchmark::State& state) {
  flexlayout::LayoutTree t;
  std::vector<flexlayout::NodeId> scratch;
  for (auto _ : state) {
    t.clear();
    flexlayout::NodeId root = build(t, 0, scratch);
    t.compute_layout(root, {flexlayout::AvailableSpace::definite(1200), flexlayout::AvailableSpace::definite(800)});
    benchmark::DoNotOptimize(t.layout(root));
  }
  state.counters["nodes"] = static_cast<double>(t.node_count());
}
BENCHMARK(BM_Flexlayout)->Unit(benchmark::kMicrosecond);

void BM_Yoga(benchmark::State& state) {
  YGConfigRef config = YGConfigNew();
  for (auto _ : state) {
    YGNodeRef root = build_yoga(config, 0);
    YGNodeCalculateLayout(root, 1200, 800, YGDirectionLTR);
    benchmark::DoNotOptimize(YGNodeLayoutGetHeight(root));
    YGNodeFreeRecursive(root);
  }
  YGConfigFree(config);
}
BENCHMARK(BM_Yoga)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return bench_support::run_with_ratios(argc, argv,
                                        {{"10,001-node flex tree, flexlayout / Yoga", "BM_Flexlayout", "BM_Yoga"}});
}
