#include "headless/components/async_pattern/async_pattern.h"

#include <gtest/gtest.h>

#include "headless/test_support/overlay_window.h"

namespace headless::async_pattern {
namespace {

TEST(AsyncPattern, EachFrameShowsForItsShareOfTheLoopAndTheEndWrapsToTheFirst) {
  EXPECT_EQ(frame_index(4, 0.0f), 0u);
  EXPECT_EQ(frame_index(4, 0.3f), 1u);
  EXPECT_EQ(frame_index(4, 0.99f), 3u);
  EXPECT_EQ(frame_index(4, 1.0f), 0u);
  EXPECT_EQ(frame_index(1, 0.7f), 0u);
  // No frames, negative or NaN progress: no division by zero and no index past the end.
  EXPECT_EQ(frame_index(0, 0.5f), 0u);
  EXPECT_EQ(frame_index(4, -0.5f), 0u);
  EXPECT_EQ(frame_index(4, std::nanf("")), 0u);
}

TEST(AsyncPattern, AnEmptyListDrawsNothingAndFramesKeepComing) {
  bool empty = true;
  test::OverlayWindow window([&](dore::Window&, dore::App&) {
    std::vector<dore::SharedString> frames;
    if (!empty) frames = {dore::SharedString::from_static("."), dore::SharedString::from_static("..")};
    return dore::into_any_element(AsyncPattern(std::move(frames)));
  });
  auto renders = [&] { return window.app->read(*window.content).renders; };
  int idle = renders();
  window.frame();
  EXPECT_EQ(renders(), idle);
  empty = false;
  window.redraw();
  // The loop asks for its next frame for as long as it is drawn.
  int drawn = renders();
  window.advance(std::chrono::milliseconds(150));
  EXPECT_GT(renders(), drawn);
}

}  // namespace
}  // namespace headless::async_pattern
