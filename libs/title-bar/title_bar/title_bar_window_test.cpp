// The title bar in a real window on the test X server, drawn by the real renderer: the window
// buttons show their icons and hover colour, and the close button closes the window.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "dore-linux/gpu/pixel_test.h"
#include "dore-linux/test_support/framework_window.h"
#include "dore/div/div.h"
#include "dore/image/asset_source.h"
#include "dore/window/window.h"
#include "tabler-icons/asset_manager/asset_manager.h"
#include "title-bar/title_bar/title_bar.h"
#include "title-bar/window_button/window_button.h"

namespace title_bar {
namespace {

using dore_linux::RgbaImage;
using dore_linux::test::Color8;
using dore_linux::test::FrameworkWindow;
using dore_linux::test::PlatformFixture;

constexpr int kLeft = 20, kTop = 20, kWidth = 300, kHeight = 100;

// Pixels clearly darker than the white background in the rectangle: the ink of black icons on white.
int ink_in(const RgbaImage& image, int x0, int y0, int x1, int y1) {
  int ink = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      if (dore_linux::test::pixel_at(image, x, y).r < 200) ++ink;
  return ink;
}

// A white window with black text whose whole content is a title bar.
FrameworkWindow open_bar(PlatformFixture& fixture, dore::WindowDecorations decorations) {
  dore::WindowOptions options = dore_linux::test::window_at(kLeft, kTop, kWidth, kHeight);
  options.window_decorations = decorations;
  return FrameworkWindow(
      fixture, options,
      [](dore::Window&) {
        dore::Div root = dore::div().size(kWidth, kHeight).bg(dore::Hsla{0, 0, 1, 1});
        root.style().text.color = dore::Hsla{0, 0, 0, 1};
        return dore::into_any_element(std::move(root).child(TitleBar()));
      },
      [](dore::App& app) {
        app.set_asset_source(std::make_shared<dore::EmbeddedAssets>(tabler_icons::tabler_icon_assets()));
      });
}

TEST(TitleBarWindow, OwnDecorationsShowTheButtonsWhoseCloseButtonClosesTheWindow) {
  PlatformFixture fixture(dore_linux::LinuxPlatformOptions{});
  FrameworkWindow framework = open_bar(fixture, dore::WindowDecorations::Client);
  ASSERT_NE(framework.id, XCB_NONE);
  const dore_linux::XConnection& x = *fixture.platform->core()->x;
  RgbaImage shown;
  // Each button draws its icon in its own 35-pixel column; the caption left of them stays empty.
  auto buttons_drawn = [&] {
    shown = dore_linux::test::window_pixels(x, framework.id, kWidth, kHeight);
    if (shown.width != kWidth || dore_linux::test::pixel_at(shown, 5, 5) != (Color8{255, 255, 255, 255})) return false;
    for (int button = 1; button <= 3; ++button) {
      const int right = kWidth - 35 * (button - 1);
      if (ink_in(shown, right - 35, 0, right, 34) == 0) return false;
    }
    return true;
  };
  if (!fixture.wait_for(buttons_drawn)) {
    dore_linux::test::write_side_by_side(shown, dore_linux::test::ExpectedImage(kWidth, kHeight, {}, 255),
                                         "title_bar_buttons");
    FAIL() << "the window buttons never showed their icons";
  }
  EXPECT_EQ(ink_in(shown, 0, 0, kWidth - 105, kHeight), 0);
  EXPECT_EQ(ink_in(shown, 0, 34, kWidth, kHeight), 0) << "the bar is 34 pixels high";

  const std::string close_x = std::to_string(kLeft + kWidth - 17), close_y = std::to_string(kTop + 17);
  ASSERT_EQ(fixture.x_client({"xdotool", "mousemove", close_x, close_y}).exit_code, 0);
  const Color8 red{0xe8, 0x11, 0x20, 255};
  ASSERT_TRUE(fixture.wait_for([&] {
    shown = dore_linux::test::window_pixels(x, framework.id, kWidth, kHeight);
    return shown.width == kWidth && dore_linux::test::pixel_at(shown, kWidth - 33, 2) == red;
  })) << "hovering the close button shows the red background";

  ASSERT_EQ(fixture.x_client({"xdotool", "click", "1"}).exit_code, 0);
  EXPECT_TRUE(fixture.wait_for([&] { return fixture.platform->core()->open_windows().empty(); }))
      << "a press and a release on the close button close the window";
}

// Whether the X server shows the window.
bool is_mapped(const dore_linux::XConnection& x, xcb_window_t id) {
  xcb_get_window_attributes_reply_t* reply =
      xcb_get_window_attributes_reply(x.get(), xcb_get_window_attributes(x.get(), id), nullptr);
  const bool mapped = reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
  free(reply);
  return mapped;
}

TEST(TitleBarWindow, TheMaximizeRestoreAndMinimizeButtonsAct) {
  PlatformFixture fixture(dore_linux::LinuxPlatformOptions{});
  FrameworkWindow framework = open_bar(fixture, dore::WindowDecorations::Client);
  ASSERT_NE(framework.id, XCB_NONE);
  const dore_linux::XConnection& x = *fixture.platform->core()->x;
  auto state = [&] { return fixture.platform->core()->open_windows().at(0); };
  ASSERT_TRUE(fixture.wait_for([&] { return is_mapped(x, framework.id); }));
  // A click on the button of `column` (1 is close, 2 maximize or restore, 3 minimize), counted
  // from the right end of the bar, which keeps its width of kWidth at the window's origin.
  auto click = [&](int column) {
    const dore::Bounds<dore::Pixels> bounds = state()->bounds();
    const int right = static_cast<int>(bounds.origin.x.value) + kWidth;
    const std::string px = std::to_string(right - 35 * column + 17);
    const std::string py = std::to_string(static_cast<int>(bounds.origin.y.value) + 17);
    ASSERT_EQ(fixture.x_client({"xdotool", "mousemove", px, py, "sleep", "0.2", "click", "1"}).exit_code, 0);
  };

  auto width = [&] { return state()->bounds().size.width.value; };
  click(2);
  ASSERT_TRUE(fixture.wait_for([&] { return state()->is_maximized() && width() > kWidth; })) << "maximize";
  click(2);
  ASSERT_TRUE(fixture.wait_for([&] { return !state()->is_maximized() && width() == kWidth; })) << "restore";
  click(3);
  EXPECT_TRUE(fixture.wait_for([&] { return !is_mapped(x, framework.id); })) << "minimize";
  EXPECT_FALSE(fixture.platform->core()->open_windows().empty()) << "a minimized window stays open";
}

TEST(TitleBarWindow, SystemDecorationsLeaveTheButtonsToTheSystem) {
  PlatformFixture fixture(dore_linux::LinuxPlatformOptions{});
  FrameworkWindow framework = open_bar(fixture, dore::WindowDecorations::Server);
  ASSERT_NE(framework.id, XCB_NONE);
  const dore_linux::XConnection& x = *fixture.platform->core()->x;
  RgbaImage shown;
  ASSERT_TRUE(fixture.wait_for([&] {
    shown = dore_linux::test::window_pixels(x, framework.id, kWidth, kHeight);
    return shown.width == kWidth && dore_linux::test::pixel_at(shown, 5, 5) == (Color8{255, 255, 255, 255});
  }));
  EXPECT_EQ(ink_in(shown, 0, 0, kWidth, kHeight), 0) << "no buttons are drawn";
}

}  // namespace
}  // namespace title_bar
