#include "headless/components/resizer/panel_sizes.h"

#include <gtest/gtest.h>

namespace headless::resizer {
namespace {

std::vector<float> sizes(std::vector<PanelSize>& panels) {
  std::vector<float> out;
  for (const PanelSize& panel : panels) out.push_back(panel.value());
  return out;
}

std::vector<PanelSize*> pointers(std::vector<PanelSize>& panels) {
  std::vector<PanelSize*> out;
  for (PanelSize& panel : panels) out.push_back(&panel);
  return out;
}

PanelSize sized(std::optional<float> size, std::optional<float> min = 100.0f, std::optional<float> max = std::nullopt) {
  return {size, min, max};
}

TEST(FitToExtent, PanelsAddUpToTheExtent) {
  struct Case {
    const char* name;
    std::vector<PanelSize> panels;
    float extent;
    std::vector<float> expected;
  };
  std::vector<Case> cases = {
      {"two unsized share", {sized({}), sized({})}, 1000, {500, 500}},
      {"the unsized takes the rest", {sized(200), sized({})}, 1000, {200, 800}},
      {"nothing left for the unsized", {sized(700), sized({})}, 600, {600, 0}},
      {"a shortfall of 3 over three", {sized(300), sized(300), sized(397)}, 1000, {301, 301, 398}},
      {"a third of a pixel rounds to nothing", {sized(333), sized(333), sized(333)}, 1000, {333, 333, 333}},
      {"narrowing shrinks both", {sized(300), sized(700)}, 800, {200, 600}},
      {"widening grows both", {sized(200), sized(600)}, 1000, {300, 700}},
      // What a panel at its minimum cannot give, the others do.
      {"the minimum holds", {sized(150), sized(850)}, 800, {100, 700}},
      {"never below 0", {sized(10, std::nullopt), sized(990, std::nullopt)}, 500, {0, 500}},
      {"an extent of 0 changes nothing", {sized(300), sized({})}, 0, {300, 0}},
      {"a full panel does not grow", {sized(300, 100, 300), sized(600)}, 1000, {300, 700}},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<PanelSize*> all = pointers(c.panels);
    fit_to_extent(all, c.extent);
    EXPECT_EQ(sizes(c.panels), c.expected);
  }
}

TEST(DragEdge, TheEdgeFollowsThePointerWithinTheMinimums) {
  // A (300, min 100), B (300, min 100), C (400).
  auto abc = [] { return std::vector<PanelSize>{sized(300), sized(300), sized(400)}; };
  struct Case {
    std::size_t index;
    float position;
    std::vector<float> expected;
  };
  const Case cases[] = {
      {0, 50, {100, 500, 400}},   // A stops at its minimum, B takes the room
      {1, 900, {300, 600, 100}},  // C shrinks to its minimum, B nearest takes it all
      {0, 400, {400, 200, 400}},  // growing A takes from B first
      {1, 600, {300, 300, 400}},  // on the edge: nothing moves
      {2, 950, {300, 300, 400}},  // the last panel's edge moves nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.index << " to " << c.position);
    std::vector<PanelSize> panels = abc();
    std::vector<PanelSize*> all = pointers(panels);
    drag_edge(all, c.index, c.position, 1000);
    EXPECT_EQ(sizes(panels), c.expected);
  }
}

}  // namespace
}  // namespace headless::resizer
