#include <gtest/gtest.h>

#include "dore/test_support/probe_element.h"

namespace dore {
namespace {

using test::Probe;
using test::ProbeLog;
using test::sized;
using test::WindowFixture;

TEST(WindowCursorStyle, EachDrawHandsTheChosenShapeToThePlatformOnlyWhileThePointerIsOverTheWindow) {
  auto log = std::make_shared<ProbeLog>();
  CursorStyle requested = CursorStyle::PointingHand;
  WindowFixture fx([&](Window&, App&) {
    Probe root("root", log, sized(100, 100));
    root.on_prepaint = [&](const std::optional<UniqueElementId>&, Window& window, App&) {
      window.set_window_cursor_style(requested);
    };
    return into_any_element(std::move(root));
  });
  // Not hovered: the first frame picks the shape but leaves the pointer alone.
  EXPECT_EQ(fx.window->cursor_style(), CursorStyle::PointingHand);
  EXPECT_TRUE(fx.platform->cursor_styles().empty());

  // Entering refreshes the window, which is drawn again at once.
  requested = CursorStyle::IBeam;
  fx.platform_window->set_hovered(true);
  EXPECT_EQ(fx.platform->cursor_styles(), (std::vector<CursorStyle>{CursorStyle::IBeam}));

  requested = CursorStyle::Crosshair;
  fx.platform_window->set_hovered(false);
  EXPECT_EQ(fx.window->cursor_style(), CursorStyle::Crosshair);
  EXPECT_EQ(fx.platform->cursor_styles(), (std::vector<CursorStyle>{CursorStyle::IBeam}));
}

}  // namespace
}  // namespace dore
