#include <unistd.h>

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

// In a fresh process (the switch is read once per process): sets the variable, draws one frame
// through the request-frame callback and exits, with standard output sent to standard error.
void draw_one_profiled_frame(const char* value) {
  setenv("VANTREL_PROFILE", value, 1);
  dup2(STDERR_FILENO, STDOUT_FILENO);
  WindowFixture fx([](Window&, App&) { return into_any_element(Empty{}); });
  fx.frame({.force_render = true});
  std::fflush(stdout);
  std::exit(0);
}

TEST(FrameProfileDeathTest, OnlyTheValueOnePrintsTheFrameDuration) {
  std::string style = ::testing::GTEST_FLAG(death_test_style);
  ::testing::GTEST_FLAG(death_test_style) = "threadsafe";
  EXPECT_EXIT(draw_one_profiled_frame("1"), ::testing::ExitedWithCode(0),
              ContainsRegex("frame duration: [0-9]+\\.[0-9]ms\n"));
  for (const char* off : {"true", "01", ""}) {
    EXPECT_EXIT(draw_one_profiled_frame(off), ::testing::ExitedWithCode(0), Not(HasSubstr("frame duration")))
        << '"' << off << '"';
  }
  ::testing::GTEST_FLAG(death_test_style) = style;
}

}  // namespace
}  // namespace dore
