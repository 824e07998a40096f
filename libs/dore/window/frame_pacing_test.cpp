// A window whose platform draws it only at its frame requests: what happens between two frames
// is drawn once, in the next, and no frame is drawn while the last present is in flight.
#include <gtest/gtest.h>

#include "dore/div/div.h"
#include "dore/scroll/scroll_handle.h"
#include "dore/test_support/div_window.h"

namespace dore {
namespace {

using test::DivWindow;
using test::Probe;
using test::ProbeLog;

// A 100 x 100 scrolled column of 20 rows of 50 pixels, r0 to r19, in a window drawn at its
// platform's frame requests.
struct PacedColumn {
  PacedColumn()
      : window([handle = handle, log = log](Window&, App&) {
          Div column = div().id("column").flex_col().size(100, 100).overflow_scroll().track_scroll(handle);
          for (int i = 0; i < 20; ++i) {
            Style row = test::sized(100, 50);
            row.flex_shrink = 0;
            column = std::move(column).child(Probe("r" + std::to_string(i), log, row));
          }
          return into_any_element(std::move(column));
        }) {
    window.fixture.platform_window->set_draws_on_frame_request(true);
  }
  int presents() const { return window.fixture.platform_window->presents(); }
  Pixels top_of_first_row() { return log->bounds["r0"].origin.y; }

  ScrollHandle handle;
  std::shared_ptr<ProbeLog> log = std::make_shared<ProbeLog>();
  DivWindow window;
};

TEST(FramePacing, WheelStepsBetweenTwoFramesAreDrawnOnceWithTheirSum) {
  PacedColumn column;
  column.window.fixture.frame();  // presents the first frame
  int renders = column.window.fixture.renders();
  int presents = column.presents();
  for (int step = 0; step < 50; ++step) {
    column.window.input(ScrollWheelEvent{{px(10), px(10)}, WheelDelta::pixels(0, -4), {}, 0});
  }
  EXPECT_EQ(column.window.fixture.renders(), renders) << "nothing is laid out between two frames";
  EXPECT_EQ(column.top_of_first_row(), px(0));

  column.window.fixture.frame();
  EXPECT_EQ(column.window.fixture.renders(), renders + 1);
  EXPECT_EQ(column.presents(), presents + 1);
  EXPECT_EQ(column.top_of_first_row(), px(-200)) << "the frame shows the sum of the 50 steps";

  column.window.fixture.frame();
  EXPECT_EQ(column.window.fixture.renders(), renders + 1) << "a frame with nothing new draws nothing";
}

TEST(FramePacing, NoFrameIsDrawnWhileAPresentIsPending) {
  PacedColumn column;
  test::TestPlatformWindow& platform = *column.window.fixture.platform_window;
  column.window.fixture.frame();
  int renders = column.window.fixture.renders();
  int presents = column.presents();

  column.window.input(ScrollWheelEvent{{px(10), px(10)}, WheelDelta::pixels(0, -30), {}, 0});
  platform.set_present_pending(true);
  column.window.fixture.frame();
  column.window.fixture.frame();
  EXPECT_EQ(column.window.fixture.renders(), renders);
  EXPECT_EQ(column.presents(), presents);
  EXPECT_TRUE(column.window.window().is_dirty()) << "the change waits for the present to complete";

  platform.set_present_pending(false);
  column.window.fixture.frame();
  EXPECT_EQ(column.window.fixture.renders(), renders + 1);
  EXPECT_EQ(column.presents(), presents + 1);
  EXPECT_EQ(column.top_of_first_row(), px(-30));
}

}  // namespace
}  // namespace dore
