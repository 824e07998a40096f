/*
 * Checks, without a window, how environment variables become switches, which byte sequences pass
 * as UTF-8 and how count_frame turns instants into a rate. The counting tests stand in for the
 * next-frame callback by storing true in the frame flag before a count, and they pass instants at
 * fixed offsets from t0, so the results do not depend on a real clock.
 */
#include "dore/window_root/fps_counter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>

namespace dore {
namespace {

using namespace std::chrono_literals;

// Sets the two variables for the scope of one test and restores their absence after it.
struct FpsEnvironment {
  FpsEnvironment(std::optional<std::string> fps, std::optional<std::string> no_refresh) {
    set("DORE_DEBUG_FPS", fps);
    set("DORE_DEBUG_FPS_NO_REFRESH", no_refresh);
  }
  ~FpsEnvironment() {
    unsetenv("DORE_DEBUG_FPS");
    unsetenv("DORE_DEBUG_FPS_NO_REFRESH");
  }
  // An absent value unsets the variable, which is not the same as setting it to empty text: the
  // first leaves a switch off, the second turns it on.
  static void set(const char* name, const std::optional<std::string>& value) {
    if (value) {
      setenv(name, value->c_str(), 1);
    } else {
      unsetenv(name);
    }
  }
};

TEST(FpsSwitches, OnForAnyTextValueIncludingEmptyOffWhenUnsetOrNotText) {
  struct Case {
    std::optional<std::string> fps, no_refresh;
    bool debug_fps, no_refresh_on;
  };
  for (const Case& c : {Case{std::nullopt, std::nullopt, false, false}, Case{"", std::nullopt, true, false},
                        Case{"1", "yes", true, true}, Case{std::nullopt, "", false, true},
                        Case{std::string("\xff\xfe"), std::nullopt, false, false},
                        Case{std::string("caf\xc3\xa9"), std::nullopt, true, false}}) {
    FpsEnvironment env(c.fps, c.no_refresh);
    // process() would keep the values of its first use for all the cases, so each case reads the
    // environment anew.
    FpsSwitches switches = FpsSwitches::from_environment();
    EXPECT_EQ(switches.debug_fps, c.debug_fps) << c.fps.value_or("<unset>");
    EXPECT_EQ(switches.no_refresh, c.no_refresh_on) << c.no_refresh.value_or("<unset>");
    EXPECT_EQ(switches.shown(), c.debug_fps || c.no_refresh_on);
  }
}

TEST(Utf8Validity, RejectsOverlongSurrogatesAndTruncatedSequences) {
  EXPECT_TRUE(is_valid_utf8("plain"));
  EXPECT_TRUE(is_valid_utf8("\xf0\x9f\x98\x80"));
  EXPECT_FALSE(is_valid_utf8("\xc0\xaf"));
  EXPECT_FALSE(is_valid_utf8("\xed\xa0\x80"));
  EXPECT_FALSE(is_valid_utf8("\xe2\x82"));
  EXPECT_FALSE(is_valid_utf8("\xf4\x90\x80\x80"));
}

TEST(FpsCounting, RateOverTheFramesOfTheLastSecond) {
  FpsCounter counter(FpsSwitches{true, false});
  scheduler::Instant t0{};
  // One counted frame: the rate stays at its initial 0.
  counter.frame_flag()->store(true);
  counter.count_frame(t0);
  EXPECT_EQ(counter.counted_frames(), 1u);
  EXPECT_EQ(counter.text(), "0.00 fps");
  // Eleven frames 100 ms apart: ten intervals in one second.
  for (int i = 1; i <= 10; ++i) {
    counter.frame_flag()->store(true);
    counter.count_frame(t0 + i * 100ms);
  }
  EXPECT_EQ(counter.counted_frames(), 11u);
  EXPECT_DOUBLE_EQ(counter.fps(), 10.0);
  EXPECT_EQ(counter.text(), "10.00 fps");
  // A render without a presented frame counts nothing; instants more than a second old go.
  counter.count_frame(t0 + 1500ms);
  // At 1500 ms the instants from 0 to 400 ms are more than a second old and go, while the six from
  // 500 to 1000 ms stay. The span runs up to now, not to the last frame: five intervals over 1500
  // - 500 = 1000 ms.
  EXPECT_EQ(counter.counted_frames(), 6u);
  EXPECT_DOUBLE_EQ(counter.fps(), 5.0 / 1.0);
  EXPECT_FALSE(counter.frame_flag()->load());
}

TEST(FpsCounting, ExactlyOneSecondOldStaysAndTheColourFlipsEveryRender) {
  FpsCounter counter(FpsSwitches{true, false});
  scheduler::Instant t0{};
  counter.frame_flag()->store(true);
  counter.count_frame(t0);
  EXPECT_TRUE(counter.blink());
  counter.frame_flag()->store(true);
  counter.count_frame(t0 + 1s);
  EXPECT_FALSE(counter.blink());
  // The age limit is a strict comparison, so an instant exactly 1 s old is kept and leaves one
  // interval over one second.
  EXPECT_EQ(counter.counted_frames(), 2u);
  EXPECT_DOUBLE_EQ(counter.fps(), 1.0);
}

}  // namespace
}  // namespace dore
