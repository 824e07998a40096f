#include <cstdio>
#include <cstdlib>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "dore/element/empty.h"
#include "dore/test_support/probe_element.h"

namespace dore {
namespace {

using test::WindowFixture;
using ::testing::ContainsRegex;
using ::testing::HasSubstr;
using ::testing::Not;

enum class DrawnBy { FrameRequest, Flush };

// In a fresh process (the switch is read once per process): sets the variable, opens a window
// (its first frame) and draws one more frame, through the request-frame callback or through a
// flush of the App's effects after the root view was notified, and exits. The death test reads
// standard error only.
void draw_one_profiled_frame(const char* value, DrawnBy by) {
  setenv("VANTREL_PROFILE", value, 1);
  WindowFixture fx([](Window&, App&) { return into_any_element(Empty{}); });
  if (by == DrawnBy::FrameRequest) {
    fx.frame({.force_render = true});
  } else {
    fx.app->enter([&](App& app) { app.notify(fx.root->entity_id()); });
  }
  std::exit(fx.renders() == 2 ? 0 : 1);
}

TEST(FrameProfileDeathTest, OnlyTheValueOnePrintsTheFrameDuration) {
  std::string style = ::testing::GTEST_FLAG(death_test_style);
  ::testing::GTEST_FLAG(death_test_style) = "threadsafe";
  for (DrawnBy by : {DrawnBy::FrameRequest, DrawnBy::Flush}) {
    // The window's first frame and the one drawn after it.
    EXPECT_EXIT(draw_one_profiled_frame("1", by), ::testing::ExitedWithCode(0),
                ContainsRegex("^frame duration: [0-9]+\\.[0-9]ms\nframe duration: [0-9]+\\.[0-9]ms\n$"))
        << static_cast<int>(by);
    for (const char* off : {"true", "01", ""}) {
      EXPECT_EXIT(draw_one_profiled_frame(off, by), ::testing::ExitedWithCode(0), Not(HasSubstr("frame duration")))
          << '"' << off << '"';
    }
  }
  ::testing::GTEST_FLAG(death_test_style) = style;
}

}  // namespace
}  // namespace dore
