/*
 * Follows a window on the X server from opening through moves, state changes and closing. The
 * checks set three views side by side: what the server reports to the separate connection of
 * XProbe, what the platform window says of itself, and which callbacks the RecordingWindow has
 * noted. These views do not change at the same moment, so most checks across them go through
 * wait_for. Counters and frame lists are read after a wait that fixes the point they are compared
 * from.
 */
#include <gtest/gtest.h>

#include "dore-linux/test_support/platform_fixture.h"
#include "dore-linux/test_support/x_probe.h"

namespace dore_linux {
namespace {

using dore::Bounds;
using dore::PhysicalPixels;
using dore::Pixels;
using test::device;
using test::logical;
using test::PlatformFixture;
using test::RecordingWindow;
using test::XProbe;

TEST(WindowState, OpensAtTheRequestedBoundsAndIsShownFocused) {
  PlatformFixture fixture;
  XProbe probe;
  RecordingWindow window(fixture, test::window_at(100, 80, 320, 240));
  // Waits for a frame as well as the focus, because frames.front() is read below and needs a
  // non-empty list.
  ASSERT_TRUE(fixture.wait_for([&] { return window.window().is_active() && !window.frames.empty(); }));
  // device and logical take the same numbers here, as the scale is 1.
  EXPECT_EQ(probe.geometry(window.id()), device(100, 80, 320, 240));
  EXPECT_EQ(window.window().bounds(), logical(100, 80, 320, 240));
  EXPECT_EQ(window.window().content_size(), (dore::Size<Pixels>{Pixels{320}, Pixels{240}}));
  EXPECT_TRUE(window.frames.front().require_presentation) << "an exposed window presents its frame again";
  // Waited for separately from is_active, since the notification may follow the state. Comparing
  // the whole list also rules out a false or a repeated true before it.
  ASSERT_TRUE(fixture.wait_for([&] { return window.active_changes == std::vector<bool>{true}; }));
}

TEST(WindowState, BoundsOffEveryDisplayBecomeTheDefaultBounds) {
  PlatformFixture fixture;
  // The point (5000, 5000) is off the screen, so the requested 300 x 200 is dropped along with it.
  // The default origin comes from (1280 - 1024) / 2 = 128 and (1024 - 768) / 2 = 128.
  RecordingWindow window(fixture, test::window_at(5000, 5000, 300, 200));
  // 1024 x 768 centred on the 1280 x 1024 screen.
  EXPECT_EQ(window.window().bounds(), logical(128, 128, 1024, 768));
}

TEST(WindowState, ResizesMovesAndTellsTheFramework) {
  PlatformFixture fixture;
  XProbe probe;
  RecordingWindow window(fixture, test::window_at(10, 10, 200, 150));
  ASSERT_TRUE(window.wait_until_active());
  window.window().resize({Pixels{260}, Pixels{180}});
  ASSERT_TRUE(fixture.wait_for([&] { return !window.resizes.empty(); }));
  EXPECT_EQ(window.resizes.back(), (dore::Size<Pixels>{Pixels{260}, Pixels{180}}));
  // The move comes from another client, so the platform can learn of it only from the server.
  ASSERT_EQ(fixture.x_client({"xdotool", "windowmove", std::to_string(window.id()), "300", "200"}).exit_code, 0);
  ASSERT_TRUE(fixture.wait_for([&] { return window.moves > 0; }));
  // Joins both changes: the origin from the move and the 260 x 180 from the earlier resize.
  EXPECT_EQ(window.window().bounds(), logical(300, 200, 260, 180));
  EXPECT_EQ(window.window().window_bounds(),
            (dore::WindowBounds{dore::WindowBoundsKind::Windowed, logical(300, 200, 260, 180)}));
}

// A window that draws its own caption (decorations unset or Client) asks the window manager for no
// frame; one that asks for the server's frame says nothing.
TEST(WindowState, OnlyAServerDecoratedWindowLeavesTheFrameToTheWindowManager) {
  PlatformFixture fixture;
  XProbe probe;
  struct Case {
    std::optional<dore::WindowDecorations> decorations;
    // The words of the Motif hints property are flags, functions, decorations, input mode and
    // status. Flag 2 marks the decorations word as meaningful, and its 0 asks for no frame. An
    // empty list stands for a property that is not set.
    std::vector<std::uint32_t> motif_hints;
  } cases[] = {{std::nullopt, {2, 0, 0, 0, 0}},
               {dore::WindowDecorations::Client, {2, 0, 0, 0, 0}},
               {dore::WindowDecorations::Server, {}}};
  for (const Case& c : cases) {
    dore::WindowOptions options = test::window_at(10, 10, 200, 150);
    options.window_decorations = c.decorations;
    // Lives for one pass of the loop, so a case's window is gone before the next one opens.
    RecordingWindow window(fixture, options);
    ASSERT_TRUE(window.wait_until_active());
    const xcb_atom_t motif = probe.x().atoms().MOTIF_WM_HINTS;
    EXPECT_EQ(probe.x().get_property32(window.id(), motif, motif), c.motif_hints);
    EXPECT_EQ(window.window().decorations_kind() == dore::WindowDecorationsKind::Client, !c.motif_hints.empty());
  }
}

TEST(WindowState, TheTitleGoesToTheWindowManagersProperties) {
  PlatformFixture fixture;
  XProbe probe;
  RecordingWindow window(fixture, test::window_at(10, 10, 200, 150));
  // The dash is outside ASCII, so the comparison also covers the UTF-8 encoding of the property.
  window.window().set_title("Vantrel — chat");
  // The probe's own connection may be served before the platform's requests are.
  EXPECT_TRUE(fixture.wait_for(
      [&] { return probe.text_property(window.id(), probe.x().atoms().NET_WM_NAME) == "Vantrel — chat"; }));
}

// Without a window manager (Xvfb runs none) the window fills the display itself.
TEST(WindowState, FullscreenFillsTheDisplayAndGivesTheExactRectangleBack) {
  PlatformFixture fixture;
  XProbe probe;
  RecordingWindow window(fixture, test::window_at(50, 60, 300, 200));
  ASSERT_TRUE(window.wait_until_active());
  window.window().toggle_fullscreen();
  // The state flips with the call itself, whereas the geometry changes once the server has handled
  // the request; hence a plain check here and waits below.
  EXPECT_TRUE(window.window().is_fullscreen());
  ASSERT_TRUE(fixture.wait_for([&] { return probe.geometry(window.id()) == device(0, 0, 1280, 1024); }));
  // The platform's own bounds are a second wait, because they may lag behind what the probe reads
  // from the server.
  ASSERT_TRUE(fixture.wait_for([&] { return window.window().bounds() == logical(0, 0, 1280, 1024); }));
  EXPECT_EQ(window.window().window_bounds(),
            (dore::WindowBounds{dore::WindowBoundsKind::Fullscreen, logical(50, 60, 300, 200)}))
      << "the bounds to save are those from before fullscreen";
  window.window().toggle_fullscreen();
  EXPECT_FALSE(window.window().is_fullscreen());
  // Back to the rectangle from before, origin included, not just the size.
  ASSERT_TRUE(fixture.wait_for([&] { return probe.geometry(window.id()) == device(50, 60, 300, 200); }));
}

TEST(WindowState, ZoomBeforeTheWindowIsShownOpensItMaximized) {
  PlatformFixture fixture;
  XProbe probe;
  dore::WindowOptions options = test::window_at(50, 60, 300, 200);
  // Opened hidden, so that zoom has to be remembered and applied on showing.
  options.is_visible = false;
  RecordingWindow window(fixture, options);
  window.window().zoom();
  EXPECT_FALSE(window.window().is_maximized()) << "nothing happens before it is shown";
  EXPECT_FALSE(probe.is_viewable(window.id()));
  ASSERT_TRUE(window.wait_until_active());
  EXPECT_TRUE(window.window().is_maximized());
  ASSERT_TRUE(fixture.wait_for([&] { return probe.geometry(window.id()) == device(0, 0, 1280, 1024); }));
  ASSERT_TRUE(fixture.wait_for([&] { return window.window().bounds() == logical(0, 0, 1280, 1024); }));
  // The saved rectangle is the one requested at opening, although the window was never shown at
  // that size.
  EXPECT_EQ(window.window().window_bounds(),
            (dore::WindowBounds{dore::WindowBoundsKind::Maximized, logical(50, 60, 300, 200)}));
}

TEST(WindowState, AMinimizedWindowIsAskedForNoFramesUntilShownAgain) {
  PlatformFixture fixture;
  XProbe probe;
  RecordingWindow window(fixture, test::window_at(10, 10, 200, 150));
  ASSERT_TRUE(window.wait_until_active());
  ASSERT_TRUE(fixture.wait_for([&] { return window.frames.size() >= 2; })) << "every vsync turn asks for a frame";
  window.window().minimize();
  ASSERT_TRUE(fixture.wait_for([&] { return !probe.is_viewable(window.id()); }));
  // Taken after the server reports the window as hidden; frames that arrived while it was being
  // minimized are thus part of the baseline.
  std::size_t frames = window.frames.size();
  std::uint64_t ticks = fixture.platform->vsync_ticks();
  // Three more vsync turns show that the clock kept running, so an unchanged frame count means the
  // window was left out and not that nothing happened.
  ASSERT_TRUE(fixture.wait_for([&] { return fixture.platform->vsync_ticks() >= ticks + 3; }));
  EXPECT_EQ(window.frames.size(), frames);
  window.window().activate();
  ASSERT_TRUE(fixture.wait_for([&] { return window.frames.size() > frames; }));
}

TEST(WindowState, AClosedWindowAsksFirstAndTellsOnce) {
  PlatformFixture fixture;
  XProbe probe;
  RecordingWindow window(fixture, test::window_at(10, 10, 200, 150));
  ASSERT_TRUE(window.wait_until_active());
  // First round: the request is asked about and refused, so closes stays 0.
  window.allow_close = false;
  probe.send_delete_window(window.id());
  ASSERT_TRUE(fixture.wait_for([&] { return window.should_close_asks == 1; }));
  EXPECT_EQ(window.closes, 0);
  EXPECT_TRUE(probe.geometry(window.id()).has_value()) << "refused: the window stays";
  window.allow_close = true;
  probe.send_delete_window(window.id());
  ASSERT_TRUE(fixture.wait_for([&] { return window.closes == 1; }));
  // The probe has its own connection, so the window's disappearance is waited for and not assumed
  // from the callback.
  EXPECT_TRUE(fixture.wait_for([&] { return !probe.geometry(window.id()).has_value(); }));
  probe.send_delete_window(window.id());
  // This wait is meant to run out: that something does not happen can only be watched for a
  // limited time, here 200 ms.
  EXPECT_FALSE(fixture.wait_for([&] { return window.closes > 1; }, std::chrono::milliseconds(200)));
}

// Between the close and the server's word that the window is gone, no frame is drawn into it:
// the server holds the destroy request back while another client grabs it.
TEST(WindowState, AWindowBeingClosedIsAskedForNoMoreFrames) {
  PlatformFixture fixture;
  XProbe probe;
  RecordingWindow window(fixture, test::window_at(10, 10, 200, 150));
  ASSERT_TRUE(window.wait_until_active());
  ASSERT_TRUE(fixture.wait_for([&] { return window.frames.size() >= 2; }));
  // Grabbed before the close request goes out. The probe can still send it, as the grabbing
  // client's own requests are served, and events still reach the platform.
  probe.grab_server();
  probe.send_delete_window(window.id());
  ASSERT_TRUE(fixture.wait_for([&] { return window.should_close_asks == 1; }));
  std::uint64_t ticks = fixture.platform->vsync_ticks();
  ASSERT_TRUE(fixture.wait_for([&] { return fixture.platform->vsync_ticks() >= ticks + 3; }));
  EXPECT_EQ(window.closes, 0) << "the server has not destroyed the window yet";
  // frames_when_close_allowed is the frame count noted when the close was allowed; equality after
  // three vsync turns means no frame was asked for since.
  EXPECT_EQ(window.frames.size(), window.frames_when_close_allowed);
  // Lets the waiting destroy request through, after which the close can be reported.
  probe.ungrab_server();
  EXPECT_TRUE(fixture.wait_for([&] { return window.closes == 1; }));
}

TEST(WindowState, ClosingTheLastWindowLeavesTheLoopRunning) {
  PlatformFixture fixture;
  XProbe probe;
  {
    // The inner scope destroys the recorder too, so no window object is left when the task is
    // spawned.
    RecordingWindow window(fixture, test::window_at(10, 10, 200, 150));
    ASSERT_TRUE(window.wait_until_active());
    probe.send_delete_window(window.id());
    ASSERT_TRUE(fixture.wait_for([&] { return window.closes == 1; }));
  }
  bool ran = false;
  // The task is detached and nobody awaits its result, so ran can become true only if the
  // platform's loop still runs foreground work after the last window has closed.
  fixture.platform->foreground_executor()
      .spawn([&]() -> scheduler::Task<void> {
        ran = true;
        co_return;
      })
      .detach();
  EXPECT_TRUE(fixture.wait_for([&] { return ran; }));
}

}  // namespace
}  // namespace dore_linux
