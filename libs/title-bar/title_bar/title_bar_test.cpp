/*
 * Opens a window on the test platform, feeds it pointer events and checks what the title bar did
 * with them. Each test builds a BarWindow and reads the outcome back from the last frame's quads,
 * from the icon atlas or from what the platform window recorded. Hover colours and window-control
 * areas are read only after the pointer has moved and a frame has been drawn, in that order.
 * Presses and releases go in as plain events with no redraw between them. Every BarWindow makes
 * its own platform and app, so no press or maximized state passes from one to another.
 */
#include "title-bar/title_bar/title_bar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>

#include "dore/image/asset_source.h"
#include "dore/input/app_input.h"
#include "dore/test_support/probe_element.h"
#include "dore/test_support/test_atlas.h"
#include "dore/window_root/window_root.h"
#include "tabler-icons/asset_manager/asset_manager.h"
#include "title-bar/window_button/window_button.h"

namespace title_bar {
namespace {

using dore::Hsla;
using dore::px;
using dore::TitleBarArea;

// quads_of finds an element by its exact fill colour, so these three must differ from each other
// and from the buttons' hover and pressed colours.
const Hsla kCallerBackground{0.6f, 0.5f, 0.5f, 1};
const Hsla kContent{0.3f, 1, 0.5f, 1};
const Hsla kToggle{0.9f, 1, 0.5f, 1};
constexpr float kWidth = 400;

// A 400 by 300 window of the test platform, opened with `decorations`, whose content is a title
// bar styled by its caller (a background, and a height and left padding the bar overrides) over
// one 40 by 20 block of content that covers the caption beneath it, then a 20 by 20 toggle whose
// click stops the event, as the application's icon buttons do.
struct BarWindow {
  // The content lambda and the click listener capture `this`, so a BarWindow must stay at the
  // address where it was built.
  explicit BarWindow(std::optional<dore::WindowDecorations> decorations, float scale = 1.0f)
      : platform(std::make_shared<dore::test::TestPlatform>()), app(dore::App::create(platform)) {
    // Set before the window opens, because the first frame already draws the button icons.
    app->set_asset_source(std::make_shared<dore::EmbeddedAssets>(tabler_icons::tabler_icon_assets()));
    content = app->new_entity<dore::test::ProbeView>(dore::test::ProbeView{[this](dore::Window&, dore::App&) {
      TitleBar bar;
      bar.element().style().background = dore::Background(kCallerBackground);
      // The height and left padding are there to lose: the tests expect 34 instead of 80, and 71
      // or 8 instead of 50. The right padding of 3 is kept by the bar and shifts the window
      // buttons left.
      bar.element().style().size.height = dore::Length::pixels(80);
      bar.element().style().padding.left = dore::RelativeLength::pixels(50);
      bar.element().style().padding.right = dore::RelativeLength::pixels(3);
      dore::Div block = dore::div().size(40, 20).bg(kContent).block_mouse();
      dore::Div toggle = dore::div().id("toggle").size(20, 20).bg(kToggle).on_click(
          [this](const dore::ClickEvent&, dore::Window&, dore::App& app) {
            ++toggles;
            // Stops the event at the toggle, so that a test can check that the bar still ends its
            // press.
            dore::stop_app_propagation(app);
          });
      return dore::into_any_element(std::move(bar).child(std::move(block)).child(std::move(toggle)));
    }});
    dore::WindowOptions options;
    options.window_decorations = decorations;
    auto opened = app->open_window(dore::window_builder(
        std::move(options), dore::test::TestPlatformWindow::opener(&platform_window, {px(kWidth), px(300)}, scale),
        dore::window_root_builder([this](dore::Window& w, dore::App&) {
          // The root builder is the one place that hands out the window; redraw and quads_of
          // depend on this pointer.
          window = &w;
          return dore::AnyView::from(*content);
        })));
    EXPECT_TRUE(opened.has_value());
    redraw();
  }
  // The entity handle is dropped before the app it was created in, and the app before the
  // platform, which goes last as a member.
  ~BarWindow() {
    content.reset();
    app.reset();
  }

  // The window is marked for redrawing first; the requested frame then builds a new TitleBar from
  // the current window state.
  void redraw() {
    window->refresh();
    platform_window->request_frame();
  }
  void input(dore::WindowInput event) { platform_window->simulate_input(std::move(event)); }
  void move(float x, float y) { input(dore::MouseMoveEvent{{px(x), px(y)}, std::nullopt, {}}); }
  // `count` is the click count the platform would report; nothing here derives it from timing, so
  // the second press of a double click must pass 2.
  void down(float x, float y, std::size_t count = 1, dore::MouseButton button = dore::MouseButton::left()) {
    input(dore::MouseDownEvent{button, {px(x), px(y)}, {}, count, false});
  }
  void up(float x, float y, std::size_t count = 1) {
    input(dore::MouseUpEvent{dore::MouseButton::left(), {px(x), px(y)}, {}, count});
  }
  // Sends the whole sequence a platform would: press and release with count 1, then both again
  // with count 2. The redraw lets the frame take in the new pointer position before the first
  // press.
  void double_click(float x, float y) {
    move(x, y);
    redraw();
    down(x, y, 1);
    up(x, y, 1);
    down(x, y, 2);
    up(x, y, 2);
  }
  // The hit test takes no position and answers for the pointer's last one, hence the move and the
  // redraw before it. Empty means that no window-control area is hit there.
  std::optional<TitleBarArea> area_at(float x, float y) {
    move(x, y);
    redraw();
    return platform_window->hit_test_window_control();
  }
  // The last frame's quads filled with `colour`.
  std::vector<dore::DeviceBounds> quads_of(Hsla colour) const {
    // Bounds are in device pixels, which equal the layout's pixels in the tests that use this,
    // since their windows have scale 1.
    std::vector<dore::DeviceBounds> found;
    for (const dore::Quad& quad : window->rendered_frame().scene.quads())
      if (quad.fill.color == colour) found.push_back(quad.bounds);
    return found;
  }
  // The mask the atlas holds for the icon file, as drawn at the window's scale.
  std::optional<dore::test::TestAtlas::Entry> icon_tile(std::string_view path) const {
    // Returns a copy of the first entry for the path, which is enough while a window draws an icon
    // at one size only.
    for (auto& entry : platform_window->atlas().entries()) {
      const auto* svg = std::get_if<dore::SvgTileKey>(&entry.key);
      if (svg && svg->path.view() == path) return entry;
    }
    return std::nullopt;
  }
  // The icon files drawn so far.
  std::set<std::string> icons() const {
    std::set<std::string> paths;
    for (const auto& entry : platform_window->atlas().entries())
      if (const auto* svg = std::get_if<dore::SvgTileKey>(&entry.key)) paths.insert(std::string(svg->path.view()));
    return paths;
  }

  std::shared_ptr<dore::test::TestPlatform> platform;
  std::shared_ptr<dore::App> app;
  std::optional<dore::Entity<dore::test::ProbeView>> content;
  // Both pointers are filled in while the window opens, and neither owns what it points to.
  dore::Window* window = nullptr;
  dore::test::TestPlatformWindow* platform_window = nullptr;
  int toggles = 0;
};

// The centres of the three buttons, from the right end of the bar.
constexpr float kClose = kWidth - 3 - 17, kMax = kClose - 35, kMin = kMax - 35;

// Opens a window for each kind of decoration and checks the padding, the height and what lies
// under five points of the bar and one below it.
TEST(TitleBar, DecorationsDecideTheLeftPaddingAndTheWindowButtons) {
  struct Case {
    const char* name;
    std::optional<dore::WindowDecorations> decorations;
    bool fullscreen;
    float content_left;
    bool buttons;
  };
  // With system decorations the content starts at 71, except in fullscreen, where it falls back to
  // 0.5 rem, which is 8 px here. Only the client and unset cases have buttons.
  for (const Case& c :
       {Case{"server", dore::WindowDecorations::Server, false, 71, false},
        Case{"server fullscreen", dore::WindowDecorations::Server, true, 8, false},
        Case{"client", dore::WindowDecorations::Client, false, 8, true}, Case{"unset", std::nullopt, false, 8, true}}) {
    SCOPED_TRACE(c.name);
    BarWindow w(c.decorations);
    // The mode changes after the window has opened, so the redraw that follows is what rebuilds
    // the bar with the other padding.
    if (c.fullscreen) w.platform_window->toggle_fullscreen();
    w.redraw();
    auto bar = w.quads_of(kCallerBackground);
    ASSERT_EQ(bar.size(), 1u) << "the caller's background stays";
    EXPECT_EQ(bar[0].size.height.value, kTitleBarHeight) << "the caller's height is overridden";
    auto block = w.quads_of(kContent);
    ASSERT_EQ(block.size(), 1u);
    EXPECT_EQ(block[0].origin.x.value, c.content_left);
    EXPECT_EQ(block[0].origin.y.value, (kTitleBarHeight - 20) / 2) << "centred in the bar";

    // The middle of the 40 by 20 block: in the server case x is 71 + 20 = 91, and y 10 lies within
    // the block's 7 to 27.
    EXPECT_EQ(w.area_at(c.content_left + 20, 10), std::nullopt) << "content covers the caption";
    // x 200 is free caption in all cases: the toggle ends at 71 + 40 + 20 = 131 at the latest, and
    // the buttons start at 397 - 105 = 292.
    EXPECT_EQ(w.area_at(200, 17), TitleBarArea::Drag);
    EXPECT_EQ(w.area_at(200, 50), std::nullopt) << "below the bar";
    EXPECT_EQ(w.area_at(kClose, 17), c.buttons ? TitleBarArea::Close : TitleBarArea::Drag);
    EXPECT_EQ(w.area_at(kMax, 17), c.buttons ? TitleBarArea::Max : TitleBarArea::Drag);
    EXPECT_EQ(w.area_at(kMin, 17), c.buttons ? TitleBarArea::Min : TitleBarArea::Drag);
  }
}

TEST(TitleBar, TheMiddleButtonRestoresAMaximizedWindowAndMaximizesAnother) {
  BarWindow w(dore::WindowDecorations::Client);
  EXPECT_EQ(w.icons(),
            (std::set<std::string>{"tabler-icons/minus.svg", "tabler-icons/square.svg", "tabler-icons/x.svg"}));
  w.platform_window->zoom();
  w.redraw();
  // Looks for the new icon only, since the atlas may still hold the square from the frames before.
  EXPECT_TRUE(w.icons().contains("tabler-icons/squares.svg"));
  EXPECT_EQ(w.area_at(kMax, 17), TitleBarArea::Max) << "both report the maximize area";
}

// The icon is rasterised for the device pixels: at 2x its mask has twice the side, and averaged
// down by 2 it is the 1x mask within a small tolerance.
TEST(TitleBar, ButtonIconsAreDrawnForTheWindowScale) {
  BarWindow one(dore::WindowDecorations::Client, 1.0f);
  BarWindow two(dore::WindowDecorations::Client, 2.0f);
  for (const char* path : {"tabler-icons/minus.svg", "tabler-icons/square.svg", "tabler-icons/x.svg"}) {
    SCOPED_TRACE(path);
    auto small = one.icon_tile(path), large = two.icon_tile(path);
    ASSERT_TRUE(small && large);
    const auto& svg_small = std::get<dore::SvgTileKey>(small->key);
    const auto& svg_large = std::get<dore::SvgTileKey>(large->key);
    // The sizes are checked before the loops below, which index both masks as square, with one
    // byte per pixel and rows of `side` and 2 * `side` bytes.
    const int side = svg_small.size.width;
    ASSERT_EQ(svg_large.size.width, 2 * side);
    ASSERT_EQ(svg_large.size.height, 2 * svg_small.size.height);
    ASSERT_EQ(small->bytes.size(), static_cast<std::size_t>(side * side));
    ASSERT_EQ(large->bytes.size(), static_cast<std::size_t>(4 * side * side));
    int ink = 0, worst = 0;
    for (int y = 0; y < side; ++y) {
      for (int x = 0; x < side; ++x) {
        auto at = [&](int lx, int ly) { return static_cast<int>(large->bytes[ly * 2 * side + lx]); };
        // Averages the 2 by 2 block that covers one pixel of the small mask: for x 3, y 1 these
        // are columns 6 and 7 of rows 2 and 3.
        const int down =
            (at(2 * x, 2 * y) + at(2 * x + 1, 2 * y) + at(2 * x, 2 * y + 1) + at(2 * x + 1, 2 * y + 1)) / 4;
        const int value = small->bytes[y * side + x];
        // Counts the pixels that are not blank; without it two empty masks would agree perfectly
        // and pass.
        ink += value > 0;
        worst = std::max(worst, std::abs(down - value));
      }
    }
    EXPECT_GT(ink, 0) << "the icon draws ink";
    EXPECT_LE(worst, 96) << "the 2x mask is the 1x icon, finer";
  }
}

TEST(TitleBar, ButtonsShowTheirHoverAndPressedBackgrounds) {
  BarWindow w(dore::WindowDecorations::Client);
  const Hsla red = window_icon_hover_background(WindowIcon::Close);
  const Hsla grey = window_icon_hover_background(WindowIcon::Minimize);
  // No pointer has entered the window yet, so no button may show a hover colour.
  EXPECT_TRUE(w.quads_of(red).empty());
  w.move(kClose, 17);
  w.redraw();
  auto hovered = w.quads_of(red);
  ASSERT_EQ(hovered.size(), 1u);
  EXPECT_EQ(hovered[0].size.width.value, kWindowButtonWidth);
  EXPECT_EQ(red.a, 1.0f) << "an opaque red";
  w.move(kMin, 17);
  w.redraw();
  EXPECT_TRUE(w.quads_of(red).empty());
  EXPECT_EQ(w.quads_of(grey).size(), 1u);
  // The button is left down, because the pressed background shows only while the press lasts.
  w.down(kMin, 17);
  w.redraw();
  EXPECT_EQ(w.quads_of(window_button_pressed_background()).size(), 1u);
}

TEST(TitleBar, ADoubleClickActsByTheDecorations) {
  struct Case {
    const char* name;
    std::optional<dore::WindowDecorations> decorations;
    int platform_actions;
    bool maximized;
  };
  // In the bar's left padding, outside the caption: only the bar's own handling acts.
  for (const Case& c :
       {Case{"server", dore::WindowDecorations::Server, 1, false},
        Case{"client", dore::WindowDecorations::Client, 0, true}, Case{"unset", std::nullopt, 0, false}}) {
    SCOPED_TRACE(c.name);
    // A new window for each case, so the count of platform actions starts at 0 and the window is
    // not maximized.
    BarWindow w(c.decorations);
    w.double_click(4, 17);
    EXPECT_EQ(w.platform_window->title_bar_double_clicks(), c.platform_actions);
    EXPECT_EQ(w.platform_window->is_maximized(), c.maximized);
  }
  // On the caption the platform maximizes or restores by itself, and content that covers it
  // takes the clicks; the bar adds nothing.
  BarWindow w(dore::WindowDecorations::Client);
  // x 200 is bare caption, and 28 is the middle of the block, which starts at 8 here and is 40
  // wide.
  w.double_click(200, 17);
  w.double_click(28, 17);
  EXPECT_FALSE(w.platform_window->is_maximized());
}

// Follows the bar's press state through its changes: set by a left press on the bar, cleared by a
// release on it or a press elsewhere, and untouched by the right button.
TEST(TitleBar, APressOnTheBarThenAMoveAsksThePlatformToMoveTheWindow) {
  BarWindow w(dore::WindowDecorations::Client);
  w.move(200, 17);
  w.redraw();
  EXPECT_EQ(w.platform_window->window_moves(), 0) << "no press yet";
  w.down(200, 17);
  w.move(210, 17);
  EXPECT_EQ(w.platform_window->window_moves(), 1);
  w.up(210, 17);
  w.move(220, 17);
  EXPECT_EQ(w.platform_window->window_moves(), 1) << "released on the bar";

  // This press is never released, so only the press below the bar can clear the state before the
  // next move.
  w.down(200, 17);
  w.down(200, 150);  // a press below the bar
  w.move(200, 17);
  EXPECT_EQ(w.platform_window->window_moves(), 1) << "pressed outside since";

  w.down(200, 17, 1, dore::MouseButton::right());
  w.move(205, 17);
  EXPECT_EQ(w.platform_window->window_moves(), 1) << "only the left button moves";
}

TEST(TitleBar, AClickOnAControlThatStopsTheEventThenAMoveMovesNoWindow) {
  BarWindow w(dore::WindowDecorations::Client);
  std::vector<dore::DeviceBounds> toggle = w.quads_of(kToggle);
  ASSERT_EQ(toggle.size(), 1u);
  // The toggle's place is read from the drawn frame, so the test does not depend on the padding;
  // 10 is half of its side.
  const float x = toggle[0].origin.x.value + 10, y = toggle[0].origin.y.value + 10;
  w.move(x, y);
  w.redraw();
  w.down(x, y);
  w.up(x, y);
  ASSERT_EQ(w.toggles, 1);
  // The first move stays on the toggle, 5 px right of its centre, and the second goes to the bare
  // caption; neither may start a window move.
  w.move(x + 5, y);
  w.move(200, 17);
  EXPECT_EQ(w.platform_window->window_moves(), 0) << "the press ended with the click";

  // A release off the bar ends a press on it as well.
  w.down(200, 17);
  // y 150 is far below the 34 px bar, so the bar has to notice a release that does not land on it.
  w.up(200, 150);
  w.move(200, 17);
  EXPECT_EQ(w.platform_window->window_moves(), 0);
}

}  // namespace
}  // namespace title_bar
