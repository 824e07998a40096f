#include "headless/components/resizer/resizer.h"

#include <gtest/gtest.h>

#include "headless/test_support/overlay_window.h"

namespace headless::resizer {
namespace {

using dore::px;

// A horizontal resizer filling a 1000 x 200 window, whose panels the test chooses, keeping its
// renderer so the test reads the sizes as the chat window does.
struct ResizerWindow {
  using Panels = std::function<std::vector<Resizable>()>;
  explicit ResizerWindow(Panels panels_in)
      : panels(std::move(panels_in)),
        window(
            [this](dore::Window&, dore::App& app) {
              if (!renderer) renderer = app.new_entity<ResizerRenderer>(ResizerRenderer{});
              Resizer resizer(dore::ElementId::name(dore::SharedString::from_static("resizer")));
              resizer.renderer = renderer->downgrade();
              for (Resizable& panel : panels()) std::move(resizer).resizable(std::move(panel));
              return dore::into_any_element(std::move(resizer)
                                                .with_axis(Axis::Horizontal)
                                                .on_resize(callback(&moves))
                                                .on_resize_end(callback(&ends)));
            },
            {px(1000), px(200)}) {
    window.redraw();
  }
  static ResizeCallback callback(int* count) {
    return std::make_shared<const std::function<void(const dore::Entity<ResizerRenderer>&, dore::App&)>>(
        [count](const dore::Entity<ResizerRenderer>&, dore::App&) { ++*count; });
  }
  std::optional<float> size(std::string_view id) {
    auto found = Resizer::panel_size(window.app->read(*renderer),
                                     dore::ElementId::name(dore::SharedString(std::string(id))), *window.app);
    return found ? *found : std::nullopt;
  }
  std::vector<float> sizes(std::initializer_list<std::string_view> ids) {
    std::vector<float> out;
    for (std::string_view id : ids) out.push_back(size(id).value_or(-1));
    return out;
  }
  // Presses the handle at x, drags the pointer to each of `to` and lets go there.
  void drag(float x, std::initializer_list<float> to) {
    window.down(x, 100);
    float last = x;
    for (float at : to) {
      window.move(at, 100, dore::MouseButton::left());
      last = at;
    }
    window.up(last, 100);
    window.redraw();
  }

  Panels panels;
  std::optional<dore::Entity<ResizerRenderer>> renderer;
  int moves = 0;
  int ends = 0;
  test::OverlayWindow window;
};

template <typename... P>
std::vector<Resizable> panels_of(P... panels) {
  std::vector<Resizable> out;
  (out.push_back(std::move(panels)), ...);
  return out;
}

Resizable panel(const char* id, std::optional<float> size = std::nullopt, bool flexible = false) {
  Resizable out(dore::ElementId::name(dore::SharedString::from_static(id)));
  out.default_size = size;
  out.flexible = flexible;
  return out;
}

TEST(ResizerElement, TwoUnsizedPanelsShareTheWidthAndTheLastOneIsFlexible) {
  ResizerWindow resizer([] { return panels_of(panel("a"), panel("b")); });
  EXPECT_EQ(resizer.sizes({"a", "b"}), (std::vector<float>{500, 500}));
  const ResizerRenderer& r = resizer.window.app->read(*resizer.renderer);
  EXPECT_EQ(r.bounds.size.width, px(1000));
  auto b = Resizer::find_panel(r, dore::ElementId::name(dore::SharedString::from_static("b")));
  ASSERT_TRUE(b);
  EXPECT_TRUE(resizer.window.app->read(*b).props->flexible);
  // The handle lines are opaque black 1 px lines on the last pixel column of each panel, the
  // flexible one included: it ends at the resizer's edge.
  std::vector<float> lines;
  for (const dore::Quad& quad : resizer.window.scene().quads()) {
    if (quad.fill.color == dore::Hsla{0, 0, 0, 1} && quad.bounds.size.width.value == 1.0f) {
      lines.push_back(quad.bounds.origin.x.value);
    }
  }
  EXPECT_EQ(lines, (std::vector<float>{499, 999}));
}

TEST(ResizerElement, DraggingAHandleMovesTheEdgeWithinTheMinimums) {
  auto abc = [] { return panels_of(panel("a", 300), panel("b", 300), panel("c", 400, true)); };
  {
    ResizerWindow resizer(abc);
    resizer.drag(299, {280, 200, 50});
    EXPECT_EQ(resizer.sizes({"a", "b", "c"}), (std::vector<float>{100, 500, 400}));
    EXPECT_GE(resizer.moves, 2);
    EXPECT_EQ(resizer.ends, 1);
  }
  {
    ResizerWindow resizer(abc);
    resizer.drag(599, {620, 700, 900});
    EXPECT_EQ(resizer.sizes({"a", "b", "c"}), (std::vector<float>{300, 600, 100}));
  }
  {
    // The last panel's handle resizes nothing, yet the callbacks run.
    ResizerWindow resizer(abc);
    resizer.drag(998, {980, 900});
    EXPECT_EQ(resizer.sizes({"a", "b", "c"}), (std::vector<float>{300, 300, 400}));
    EXPECT_GE(resizer.moves, 1);
    EXPECT_EQ(resizer.ends, 1);
  }
}

TEST(ResizableHandle, OnlyTheNinePixelsAtThePanelsEdgeStartAResize) {
  ResizerWindow resizer([] { return panels_of(panel("a", 300), panel("b")); });
  // Only the 9 px at the edge start a resize: a drag inside the panel changes nothing.
  resizer.drag(150, {100, 50});
  EXPECT_EQ(resizer.sizes({"a", "b"}), (std::vector<float>{300, 700}));
  EXPECT_EQ(resizer.ends, 0);
  // Its 9 px from x 295 to 304, the right edge outside: a drag from there moves the edge.
  resizer.drag(304, {280, 250});
  EXPECT_EQ(resizer.sizes({"a", "b"}), (std::vector<float>{300, 700}));
  resizer.drag(296, {280, 250});
  EXPECT_EQ(resizer.sizes({"a", "b"}), (std::vector<float>{250, 750}));
}

TEST(ResizerElement, ASizeSetFromOutsideIsLaidOutAtTheNextFrame) {
  ResizerWindow resizer([] { return panels_of(panel("side", 250), panel("main")); });
  EXPECT_EQ(resizer.sizes({"side", "main"}), (std::vector<float>{250, 750}));
  auto side = Resizer::find_panel(resizer.window.app->read(*resizer.renderer),
                                  dore::ElementId::name(dore::SharedString::from_static("side")));
  resizer.window.app->update(*side, [](ResizableRenderer& r, dore::Context<ResizableRenderer>&) { r.size = 400.0f; });
  resizer.window.redraw();
  // 400 + 750 is 150 too many for 1000: both panels give half of it.
  EXPECT_EQ(resizer.sizes({"side", "main"}), (std::vector<float>{325, 675}));
}

TEST(ResizerElement, APanelLeftOutKeepsItsSizeAndTakesNoPartMeanwhile) {
  bool with_side = true;
  ResizerWindow resizer([&] {
    std::vector<Resizable> out;
    if (with_side) out.push_back(panel("side", 300));
    out.push_back(panel("main"));
    return out;
  });
  EXPECT_EQ(resizer.sizes({"side", "main"}), (std::vector<float>{300, 700}));
  with_side = false;
  resizer.window.redraw();
  resizer.window.redraw();
  EXPECT_EQ(resizer.sizes({"side", "main"}), (std::vector<float>{300, 1000}));
  with_side = true;
  resizer.window.redraw();
  resizer.window.redraw();
  // Back with its 300 beside the 1000 the other took meanwhile: both give half the excess.
  EXPECT_EQ(resizer.sizes({"side", "main"}), (std::vector<float>{150, 850}));
}

}  // namespace
}  // namespace headless::resizer
