#include <gtest/gtest.h>

#include "dore-linux/test_support/platform_fixture.h"

namespace dore_linux {
namespace {

using test::PlatformFixture;
using test::RecordingWindow;

dore::WindowOptions at(float x, float y, float width, float height) {
  dore::WindowOptions options;
  options.window_bounds =
      dore::WindowBounds{dore::WindowBoundsKind::Windowed,
                         {{dore::Pixels{x}, dore::Pixels{y}}, {dore::Pixels{width}, dore::Pixels{height}}}};
  return options;
}

TEST(WindowKeyboard, KeysSentWithXdotoolArriveAsKeystrokes) {
  PlatformFixture fixture;
  RecordingWindow window(fixture, at(100, 100, 300, 200));
  ASSERT_TRUE(window.wait_until_active());
  ASSERT_EQ(fixture.x_client({"xdotool", "key", "a", "shift+1", "ctrl+s", "F5", "Escape"}).exit_code, 0);
  ASSERT_TRUE(fixture.wait_for([&] { return window.of<dore::KeyUpEvent>().size() >= 5; }));
  std::vector<std::string> downs;
  for (const auto& down : window.of<dore::KeyDownEvent>()) downs.push_back(down.keystroke.to_string());
  EXPECT_EQ(downs, (std::vector<std::string>{"a", "!", "ctrl-s", "f5", "escape"}));
}

}  // namespace
}  // namespace dore_linux
