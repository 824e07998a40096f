// Builds and lays out a flex tree of 10,001 nodes (a column of 100 rows of 99 boxes, some
// growing, some wrapping), and a column of 200 wrapping rows of 10 measured text leaves each
// (2,000 leaves, text of fixed-width words that wraps to the width it is given), with flexlayout
// and with Yoga, the same measure function on both sides, and prints the ratios, all measured in
// this run. Each iteration builds the tree anew, as a frame does.
#include <benchmark/benchmark.h>

#include <fmt/format.h>
#include <yoga/Yoga.h>
#include "common/bench_ratio.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "flexlayout/test_support/text_leaf.h"
#include "flexlayout/tree/tree.h"

namespace {

// Two workloads are described once as plain data, and a pair of builders, one per library, turns
// each into a fresh tree inside the timed loop. The box tree is an index-linked vector made on
// first use, which both recursive builders walk from element 0. The text tree comes from nested
// loops, and its leaves find their text in a side vector, by node slot on one side and by context
// pointer on the other. The builders of a pair have to agree on styles, spelling them out where
// the libraries' defaults differ, or the ratio compares different layouts.
struct Box {
  float width = 0, height = 0;  // 0: auto
  float grow = 0, margin = 0, padding = 0;
  bool wrap = false, column = false;
  // Indices into the vector that holds the box itself; unlike pointers they survive its growth
  // while the tree is being made.
  std::vector<int> children;
};

std::vector<Box> make_tree() {
  std::vector<Box> boxes(1);
  // Positional, so it depends on the order of Box's fields: 1200 by 800, grow 0, margin 0, padding
  // 4, no wrap, column.
  boxes[0] = Box{1200, 800, 0, 0, 4, false, true, {}};
  for (int r = 0; r < 100; ++r) {
    Box row;
    row.padding = 2;
    // Rows 0, 3, ... 99 wrap, 34 in all. In the others the fixed widths alone come to at least
    // 1260, more than the root's 1200, and nothing shrinks, so their growing boxes find no free
    // space; in a wrapping row they share what their line leaves over.
    row.wrap = r % 3 == 0;
    row.margin = 1;
    std::vector<int> kids;
    for (int c = 0; c < 99; ++c) {
      Box leaf;
      // 99 % 7 is 1, so the pattern shifts by one box per row. In row 0, box 0 has k = 0: auto
      // width, grow 1. In row 1, box 0 has k = 1 and width 10, and box 6 is the first to grow.
      int k = (r * 99 + c) % 7;
      leaf.width = k == 0 ? 0 : static_cast<float>(8 + k * 2);
      leaf.height = static_cast<float>(6 + (c % 5));
      leaf.grow = k == 0 ? 1.0f : 0.0f;
      leaf.margin = static_cast<float>(c % 2);
      // Taken before the push, so it is the leaf's own index. Leaves go in ahead of their row: row
      // 0 has leaves 1 to 99 and sits at 100, row 1 sits at 200.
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
  // Made on the first call and not changed after, so the references that the builders hold into it
  // stay valid through their recursion.
  static const std::vector<Box> boxes = make_tree();
  return boxes;
}

// Creates the subtree of box i from the leaves up, since new_node takes the list of child ids.
// scratch is one stack shared by the whole recursion: a call leaves it at the length it found.
flexlayout::NodeId build(flexlayout::LayoutTree& t, int i, std::vector<flexlayout::NodeId>& scratch) {
  const Box& b = tree()[static_cast<std::size_t>(i)];
  flexlayout::Style s;
  s.display = flexlayout::Display::Flex;
  s.flex_direction = b.column ? flexlayout::FlexDirection::Column : flexlayout::FlexDirection::Row;
  s.flex_wrap = b.wrap ? flexlayout::FlexWrap::Wrap : flexlayout::FlexWrap::NoWrap;
  s.flex_shrink = 0;
  // CSS gives flex items an automatic minimum size from their content and Yoga does not; a minimum
  // of 0 keeps that difference out of the comparison.
  s.min_size = {flexlayout::Dimension::length(0), flexlayout::Dimension::length(0)};
  if (b.width > 0) s.size.width = flexlayout::Dimension::length(b.width);
  if (b.height > 0) s.size.height = flexlayout::Dimension::length(b.height);
  s.flex_grow = b.grow;
  auto m = flexlayout::Dimension::length(b.margin);
  s.margin = {m, m, m, m};
  auto p = flexlayout::LengthPercentage::length(b.padding);
  s.padding = {p, p, p, p};
  std::size_t mark = scratch.size();
  // The nested call cuts scratch back before its id is pushed, so from mark onward it holds just
  // this box's children, in order.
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
  // Yoga's default packs wrapped lines at the start, where CSS stretches them.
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
    // Cleared at the start of an iteration, not at its end, so the last tree is still there when
    // node_count is read after the loop.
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
    // Inside the timed loop on purpose of symmetry: dropping the old tree counts here as t.clear()
    // does in BM_Flexlayout.
    YGNodeFreeRecursive(root);
  }
  YGConfigFree(config);
}
BENCHMARK(BM_Yoga)->Unit(benchmark::kMicrosecond);

// ---- Measured text ----

constexpr int kTextRows = 200;
constexpr int kTextsPerRow = 10;

// Leaf k of the text tree: between 1 and 40 words of 6 to 9 units.
flexlayout::test::Text text_of(int k) { return {1 + (k * 7) % 40, static_cast<float>(6 + k % 4)}; }

flexlayout::NodeId build_text_tree(flexlayout::LayoutTree& t, std::vector<flexlayout::test::Text>& texts) {
  using namespace flexlayout;
  std::vector<NodeId> rows;
  for (int r = 0; r < kTextRows; ++r) {
    std::vector<NodeId> leaves;
    for (int c = 0; c < kTextsPerRow; ++c) {
      Style leaf;
      leaf.flex_grow = c % 3 == 0 ? 1.0f : 0.0f;
      NodeId id = t.new_measured_leaf(leaf);
      // The tree chooses the slot, so texts grows to fit whatever comes. It outlives the
      // iteration, and each new leaf overwrites the entry of its slot before layout reads it.
      if (texts.size() <= id.slot) texts.resize(id.slot + 1);
      // Row 2, leaf 3 is k = 23: 1 + 161 % 40 = 2 words, each 6 + 23 % 4 = 9 units wide.
      texts[id.slot] = text_of(r * kTextsPerRow + c);
      leaves.push_back(id);
    }
    Style row;
    row.display = Display::Flex;
    row.flex_wrap = FlexWrap::Wrap;
    row.gap = {LengthPercentage::length(4), LengthPercentage::length(2)};
    rows.push_back(t.new_node(row, leaves));
  }
  Style column;
  column.display = Display::Flex;
  column.flex_direction = FlexDirection::Column;
  column.size.width = Dimension::length(800);
  return t.new_node(column, rows);
}

void BM_FlexlayoutText(benchmark::State& state) {
  flexlayout::LayoutTree t;
  std::vector<flexlayout::test::Text> texts;
  auto measure = [&](flexlayout::NodeId node, flexlayout::Size<std::optional<float>> known,
                     flexlayout::Size<flexlayout::AvailableSpace> space) {
    return flexlayout::test::text_size(texts[node.slot], known, space);
  };
  for (auto _ : state) {
    t.clear();
    flexlayout::NodeId root = build_text_tree(t, texts);
    // The width is fixed and the height left open, as YGUndefined does in BM_YogaText, so the
    // wrapped text decides how tall the column gets.
    t.compute_layout(root, {flexlayout::AvailableSpace::definite(800), flexlayout::AvailableSpace::max_content()},
                     measure);
    benchmark::DoNotOptimize(t.layout(root));
  }
  state.counters["leaves"] = kTextRows * kTextsPerRow;
}
BENCHMARK(BM_FlexlayoutText)->Unit(benchmark::kMicrosecond);

YGSize yoga_text(YGNodeRef node, float width, YGMeasureMode width_mode, float height, YGMeasureMode height_mode) {
  const auto& text = *static_cast<const flexlayout::test::Text*>(YGNodeGetContext(node));
  // Yoga's undefined mode leaves all three empty, and an at-most height is dropped: just an exact
  // one is passed on.
  std::optional<float> exact, at_most, exact_height;
  if (width_mode == YGMeasureModeExactly) exact = width;
  if (width_mode == YGMeasureModeAtMost) at_most = width;
  if (height_mode == YGMeasureModeExactly) exact_height = height;
  flexlayout::Size<float> size = flexlayout::test::text_size(text, exact, at_most, exact_height);
  return {size.width, size.height};
}

void BM_YogaText(benchmark::State& state) {
  YGConfigRef config = YGConfigNew();
  std::vector<flexlayout::test::Text> texts;
  // Filled before any node exists, because the leaves keep pointers to the elements and a later
  // push_back could move them.
  for (int k = 0; k < kTextRows * kTextsPerRow; ++k) texts.push_back(text_of(k));
  for (auto _ : state) {
    YGNodeRef root = YGNodeNewWithConfig(config);
    YGNodeStyleSetFlexDirection(root, YGFlexDirectionColumn);
    YGNodeStyleSetWidth(root, 800);
    for (int r = 0; r < kTextRows; ++r) {
      YGNodeRef row = YGNodeNewWithConfig(config);
      YGNodeStyleSetFlexDirection(row, YGFlexDirectionRow);
      YGNodeStyleSetFlexWrap(row, YGWrapWrap);
      YGNodeStyleSetFlexShrink(row, 0);
      for (int c = 0; c < kTextsPerRow; ++c) {
        YGNodeRef leaf = YGNodeNewWithConfig(config);
        YGNodeStyleSetFlexGrow(leaf, c % 3 == 0 ? 1.0f : 0.0f);
        // Yoga starts at 0 where CSS starts at 1, so it is set by hand.
        YGNodeStyleSetFlexShrink(leaf, 1);
        // Yoga has no gaps: the row gap goes on the items.
        if (c > 0) YGNodeStyleSetMargin(leaf, YGEdgeLeft, 4);
        YGNodeStyleSetMargin(leaf, YGEdgeBottom, 2);
        YGNodeSetContext(leaf, &texts[static_cast<std::size_t>(r * kTextsPerRow + c)]);
        YGNodeSetMeasureFunc(leaf, yoga_text);
        YGNodeInsertChild(row, leaf, static_cast<uint32_t>(c));
      }
      YGNodeInsertChild(root, row, static_cast<uint32_t>(r));
    }
    YGNodeCalculateLayout(root, 800, YGUndefined, YGDirectionLTR);
    benchmark::DoNotOptimize(YGNodeLayoutGetHeight(root));
    YGNodeFreeRecursive(root);
  }
  YGConfigFree(config);
}
BENCHMARK(BM_YogaText)->Unit(benchmark::kMicrosecond);

}  // namespace

// The strings must match the registered function names; the first of each pair is the numerator of
// the ratio its label describes.
int main(int argc, char** argv) {
  return bench_support::run_with_ratios(
      argc, argv,
      {{"10,001-node flex tree, flexlayout / Yoga", "BM_Flexlayout", "BM_Yoga"},
       {"2,000 measured text leaves, flexlayout / Yoga", "BM_FlexlayoutText", "BM_YogaText"}});
}
