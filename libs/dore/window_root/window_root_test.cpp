/*
 * Runs a WindowRoot in a window on the test platform and checks tab navigation, the paint order of
 * layers and the frame counter. RootFixture opens the window through window_root_builder; the
 * tests then alternate key presses or entity updates with frames and read back the focus, the
 * quads or the counter. frame() only passes on a platform request, which draws nothing in an idle
 * window, while redraw() marks the window for drawing first. The counter tests advance the
 * dispatcher's clock by hand, which makes the rates exact.
 */
#include "dore/window_root/window_root.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>

#include "dore/focus/focus_tab.h"
#include "dore/keymap/key_binding.h"
#include "dore/test_support/element_bounds.h"
#include "dore/test_support/probe_element.h"

namespace dore {
namespace {

using namespace std::chrono_literals;
using test::ProbeView;
using test::TestPlatform;
using test::TestPlatformWindow;

// An App on the test platform with one window whose root is a WindowRoot over a ProbeView.
struct RootFixture {
  // The content entity comes first, because the root builder runs while the window opens and
  // returns a view of it. The same callback records the Window pointer that the other members use.
  explicit RootFixture(std::function<AnyElement(Window&, App&)> build, FpsSwitches switches = {})
      : platform(std::make_shared<TestPlatform>()), app(App::create(platform)) {
    content = app->new_entity<ProbeView>(ProbeView{std::move(build)});
    auto opened = app->open_window(
        window_builder(WindowOptions{}, TestPlatformWindow::opener(&platform_window, {Pixels{400}, Pixels{300}}),
                       window_root_builder(
                           [this](Window& w, App&) {
                             window = &w;
                             return AnyView::from(*content);
                           },
                           {}, switches)));
    handle = *opened;
  }
  // Lets go of the content entity before the app that created it.
  ~RootFixture() {
    content.reset();
    app.reset();
  }
  Entity<WindowRoot> root() const { return window_root(*window); }
  const FpsCounter& counter() const { return root().read(*app).fps_counter().read(*app); }
  void frame() { platform_window->request_frame(); }
  void redraw() {
    window->refresh();
    frame();
  }
  void key_down(std::string_view keystroke) {
    platform_window->simulate_input(KeyDownEvent{Keystroke::parse(keystroke).value(), false, false});
  }
  std::size_t quads() const { return window->rendered_frame().scene.quads().size(); }

  std::shared_ptr<TestPlatform> platform;
  std::shared_ptr<App> app;
  std::optional<Entity<ProbeView>> content;
  Window* window = nullptr;
  TestPlatformWindow* platform_window = nullptr;
  AnyWindowHandle handle;
};

TEST(WindowRoot, TabMovesFocusThroughTheTabStopsOfTheWindow) {
  // Kept outside the builder, which runs again at each render and must attach the same focus ids
  // every time. Its loop therefore fills the vector once, and passes false to tab_stop only for
  // the handle made when one already exists, the second.
  std::vector<FocusHandle> handles;
  RootFixture f([&](Window&, App& app) {
    while (handles.size() < 3) handles.push_back(app.focus_handle().tab_stop(handles.size() != 1));
    Div content = div().flex();
    for (const FocusHandle& handle : handles)
      content = std::move(content).child(div().size(20, 20).track_focus(handle));
    return into_any_element(std::move(content));
  });
  f.app->bind_keys({KeyBinding::make("tab", focus_tab::Tab{}), KeyBinding::make("shift-tab", focus_tab::ShiftTab{})});
  // Tab targets come from the rendered frame, so the elements have to be drawn before a key is
  // pressed.
  f.redraw();
  f.window->focus(handles[0].id());
  f.redraw();
  // The second element is no tab stop: tab goes from the first to the third and round again.
  f.key_down("tab");
  EXPECT_EQ(f.window->focused(), handles[2].id());
  f.key_down("tab");
  EXPECT_EQ(f.window->focused(), handles[0].id());
  f.key_down("shift-tab");
  EXPECT_EQ(f.window->focused(), handles[2].id());
}

// Tab to a field out of sight scrolls each scrolling element around it until the field shows, and
// Shift-Tab back up does the same: six 40 px fields in a 100 px box that scrolls, itself standing
// half below the bottom of a 200 px page that scrolls.
TEST(WindowRoot, TabScrollsTheFocusedElementIntoViewInEveryScrollingElementAroundIt) {
  static constexpr std::array<std::string_view, 6> kFields = {"f0", "f1", "f2", "f3", "f4", "f5"};
  std::vector<FocusHandle> handles;
  std::optional<FocusHandle> page_focus;
  RootFixture f([&](Window&, App& app) {
    if (!page_focus) page_focus = app.focus_handle();
    while (handles.size() < kFields.size()) handles.push_back(app.focus_handle().tab_stop(true));
    auto scrolling = [](std::string_view id, float height) {
      Div d = div().id(id).flex_col();
      d.style().overflow.y = Overflow::Scroll;
      d.style().size.height = Length::pixels(height);
      d.style().flex_shrink = 0.0f;
      return d;
    };
    // Within the box, field i spans 40 * i to 40 * i + 40, so at first fields 0 and 1 fit into its
    // 100 px and field 3, at 120 to 160, does not. The spacer puts the box at 150 to 250 in the
    // 200 px page, so field 1, at 190 to 230, already needs the page to scroll.
    Div box = scrolling("box", 100);
    for (std::size_t i = 0; i < kFields.size(); ++i) {
      Div field = div().id(kFields[i]).size(40, 40).track_focus(handles[i]);
      // A flex column may shrink its children to fit; at a fixed 40 px the fields overflow the box
      // and give it something to scroll.
      field.style().flex_shrink = 0.0f;
      box = std::move(box).child(std::move(field));
    }
    Div spacer = div().size(40, 150);
    spacer.style().flex_shrink = 0.0f;
    return into_any_element(
        scrolling("page", 200).track_focus(*page_focus).child(std::move(spacer)).child(std::move(box)));
  });
  f.app->bind_keys({KeyBinding::make("tab", focus_tab::Tab{}), KeyBinding::make("shift-tab", focus_tab::ShiftTab{})});
  // Attached before the redraw, so that the bounds of that frame are already recorded when shows()
  // first asks for them.
  std::shared_ptr<test::ElementBounds> drawn = test::ElementBounds::record(*f.window);
  f.redraw();
  // The page holds the focus, as a window's content does, so that the keys reach the root.
  f.window->focus(page_focus->id());
  f.redraw();
  // A field shows when its whole height lies within both the box and the page. Bounds that were
  // not recorded count as not shown, and the horizontal position is not compared.
  auto shows = [&](std::size_t i) {
    std::optional<Bounds<DeviceUnits>> field = drawn->of(kFields[i]), box = drawn->of("box"), page = drawn->of("page");
    if (!field || !box || !page) return false;
    auto within = [](const Bounds<DeviceUnits>& in, const Bounds<DeviceUnits>& out) {
      return in.top() >= out.top() && in.bottom() <= out.bottom();
    };
    return within(*field, *box) && within(*field, *page);
  };
  EXPECT_FALSE(shows(3)) << "the fourth field starts out of sight";
  auto press = [&](std::string_view key, std::size_t expected) {
    SCOPED_TRACE(testing::Message() << key << " to field " << expected);
    f.key_down(key);
    // The frame that draws the focus finds where the field stands; the next one shows it there.
    f.frame();
    f.frame();
    EXPECT_EQ(f.window->focused(), handles[expected].id());
    EXPECT_TRUE(shows(expected));
  };
  // The focus starts on the page, so the first tab is expected at field 0 and the sixth at field
  // 5.
  for (std::size_t i = 0; i < kFields.size(); ++i) press("tab", i);
  // The test compares before it decrements, so the body sees 4 down to 0 and the unsigned index
  // never enters it wrapped. Field 5 is left out because it already holds the focus.
  for (std::size_t i = kFields.size() - 1; i-- > 0;) press("shift-tab", i);
}

// A view that paints one 50 x 50 square at the origin. Squares of several layers cover the same
// spot, and the colour tells them apart in the painted list.
struct Layer {
  Hsla color;
  AnyElement render(Window&, Context<Layer>&) {
    return into_any_element(div().absolute_at(0, 0).size(50, 50).bg(color));
  }
};

// The id path of a layer: one name, built anew each time (equal paths are equal ids).
UniqueElementId layer_id(const char* name) {
  ElementId id = ElementId::name(SharedString(name));
  return UniqueElementId(std::span<const ElementId>(&id, 1));
}

// The fill colours of the last frame's quads in paint order.
std::vector<Hsla> painted_colours(const RootFixture& f) {
  // The sort makes the result independent of how the scene stores its quads. std::sort does not
  // keep equal elements in sequence, so a fixed result needs quads with distinct orders.
  std::vector<std::pair<std::uint32_t, Hsla>> painted;
  for (const Quad& quad : f.window->rendered_frame().scene.quads()) painted.emplace_back(quad.order, quad.fill.color);
  std::sort(painted.begin(), painted.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<Hsla> colours;
  for (const auto& [order, colour] : painted) colours.push_back(colour);
  return colours;
}

TEST(WindowRoot, LayersPaintAboveTheContentInOrderAndTheWrapperStylesTheContainer) {
  const Hsla content_colour{0.1f, 1, 0.5f, 1}, first{0.3f, 1, 0.5f, 1}, second{0.6f, 1, 0.5f, 1},
      wrapper_colour{0.9f, 1, 0.5f, 1};
  RootFixture f([&](Window&, App&) { return into_any_element(div().size(100, 100).bg(content_colour)); });
  f.root().update(*f.app, [&](WindowRoot& root, Context<WindowRoot>& cx) {
    root.push_layer(layer_id("a"), AnyView::from(cx.new_entity<Layer>(Layer{first})));
    root.push_layer(layer_id("b"), AnyView::from(cx.new_entity<Layer>(Layer{second})));
    root.set_wrapper([wrapper_colour](Div inner) { return std::move(inner).bg(wrapper_colour); });
  });
  f.redraw();
  // The wrapper's colour belongs to the container around the content and so lies beneath it. The
  // layers follow in the order they were pushed.
  EXPECT_EQ(painted_colours(f), (std::vector<Hsla>{wrapper_colour, content_colour, first, second}));
}

TEST(WindowRoot, RemovingAnIdTakesEveryLayerUnderItAndKeepsTheOrderOfTheRest) {
  const Hsla a1{0.1f, 1, 0.5f, 1}, b{0.3f, 1, 0.5f, 1}, a2{0.6f, 1, 0.5f, 1}, c{0.8f, 1, 0.5f, 1};
  RootFixture f([](Window&, App&) { return into_any_element(div()); });
  f.root().update(*f.app, [&](WindowRoot& root, Context<WindowRoot>& cx) {
    root.push_layer(layer_id("a"), AnyView::from(cx.new_entity<Layer>(Layer{a1})));
    root.push_layer(layer_id("b"), AnyView::from(cx.new_entity<Layer>(Layer{b})));
    // Not next to the first "a", so the removal has to take out two separate entries and close the
    // gap around b.
    root.push_layer(layer_id("a"), AnyView::from(cx.new_entity<Layer>(Layer{a2})));
    root.push_layer(layer_id("c"), AnyView::from(cx.new_entity<Layer>(Layer{c})));
  });
  f.redraw();
  EXPECT_EQ(painted_colours(f), (std::vector<Hsla>{a1, b, a2, c}));
  std::size_t removed = f.root().update(
      *f.app, [&](WindowRoot& root, Context<WindowRoot>&) { return root.remove_layers(layer_id("a")); });
  EXPECT_EQ(removed, 2u);
  f.redraw();
  EXPECT_EQ(painted_colours(f), (std::vector<Hsla>{b, c}));
  // An id that no layer carries removes nothing and answers 0.
  EXPECT_EQ(f.root().update(*f.app, [&](WindowRoot& root,
                                        Context<WindowRoot>&) { return root.remove_layers(layer_id("missing")); }),
            0u);
}

TEST(FpsCounterInWindow, OffItDrawsNothingAndSchedulesNoFrames) {
  RootFixture f([](Window&, App&) { return into_any_element(div().size(10, 10)); });
  // The render count after opening is the baseline: two more frame requests must not raise it,
  // which shows that the hidden counter asked for no redraw.
  int renders = f.app->read(*f.content).renders;
  EXPECT_EQ(f.quads(), 0u);
  f.frame();
  f.frame();
  EXPECT_EQ(f.app->read(*f.content).renders, renders);
  EXPECT_EQ(f.counter().counted_frames(), 0u);
  EXPECT_FALSE(f.counter().blink());
}

TEST(FpsCounterInWindow, OnItCountsEveryFrameAndKeepsTheWindowDrawing) {
  RootFixture f([](Window&, App&) { return into_any_element(div().size(10, 10)); }, FpsSwitches{true, false});
  EXPECT_EQ(f.quads(), 1u);  // the counter's own box
  for (int i = 0; i < 5; ++i) {
    f.platform->dispatcher().advance_clock(100ms);
    f.frame();
  }
  // The render at opening finds the flag unset and counts nothing, but schedules the first
  // callback. The five frames then fall at 100 to 500 ms: four intervals over 400 ms give 10 fps.
  EXPECT_EQ(f.counter().counted_frames(), 5u);
  EXPECT_DOUBLE_EQ(f.counter().fps(), 10.0);
  EXPECT_EQ(f.counter().text(), "10.00 fps");
  // Bottom-left corner of the window (scale factor 1: device and logical pixels agree).
  const auto& box = f.window->rendered_frame().scene.quads().at(0).bounds;
  EXPECT_EQ(box.origin.x.value, 0.0f);
  EXPECT_EQ(box.origin.y.value + box.size.height.value, 300.0f);
}

TEST(FpsCounterInWindow, NoRefreshShowsZeroAndFlipsItsColourOnEachRedraw) {
  RootFixture f([](Window&, App&) { return into_any_element(div().size(10, 10)); }, FpsSwitches{false, true});
  EXPECT_EQ(f.quads(), 1u);
  bool blink = f.counter().blink();
  f.platform->dispatcher().advance_clock(100ms);
  f.frame();  // idle: nothing is drawn
  EXPECT_EQ(f.counter().blink(), blink);
  f.redraw();
  EXPECT_NE(f.counter().blink(), blink);
  f.redraw();
  EXPECT_EQ(f.counter().blink(), blink);
  // With no_refresh on, render registers no next-frame callback, so the flag is never raised and
  // the rate keeps its initial 0. count_frame still runs and flips the colour.
  EXPECT_EQ(f.counter().counted_frames(), 0u);
  EXPECT_EQ(f.counter().text(), "0.00 fps");
}

TEST(WindowRootDeathTest, AWindowWithAnotherRootIsFatal) {
  // The fixture is built inside the statement, so it lives in the process that is expected to die.
  // Its root is not a WindowRoot, so the downcast yields nothing.
  EXPECT_DEATH(
      {
        test::WindowFixture f([](Window&, App&) { return into_any_element(div()); });
        (void)window_root(*f.window);
      },
      "root should be window root");
}

}  // namespace
}  // namespace dore
