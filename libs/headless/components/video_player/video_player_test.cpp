/*
 * Plays short generated clips through the player in a test window and checks the outcome in three
 * places: the renderer's state, the control selectors of the last drawn frame, and the textures
 * uploaded for the video. PlayerWindow rebuilds the player from its url on redraw, so a test
 * changes the url, redraws, then polls with play_until until the asynchronous playback gets there.
 * Clips has to be declared before PlayerWindow: locals are destroyed in reverse, so the player is
 * gone before Clips waits for the playback cores and deletes the files. The last test goes through
 * a real X window and reads its pixels back.
 */
#include "headless/components/video_player/video_player.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "dore-linux/test_support/framework_window.h"
#include "headless/init/init.h"
#include "headless/test_support/overlay_window.h"
#include "video/engine/playback_core.h"
#include "video/test_support/clip_writer.h"
#include "video/test_support/tone_writer.h"
#include "xlog/test_support/log_lines.h"

namespace headless::video_player {
namespace {

using dore::px;

struct Clips {
  Clips() {
    // mkdtemp writes the chosen name over the X characters, so this must be a writable array and
    // not a pointer to a literal.
    char name[] = "/tmp/vantrel-player-XXXXXX";
    folder = mkdtemp(name);
  }
  ~Clips() {
    // Playback cores may outlive the player for a moment. The wait ends as soon as the count is
    // zero, or after 20 s, when the expectation below reports the leftover cores instead of
    // hanging the run.
    auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (video::running_playback_cores() != 0 && std::chrono::steady_clock::now() < give_up) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(video::running_playback_cores(), 0u);
    std::filesystem::remove_all(folder);
  }
  std::string clip(const std::string& name, video::test::ClipOptions options = {}) {
    std::string path = (folder / name).string();
    // EXPECT rather than ASSERT, because a gtest ASSERT returns without a value and cannot be used
    // in a function that returns a string.
    EXPECT_TRUE(video::test::write_clip(path, options).has_value());
    return path;
  }
  std::filesystem::path folder;
};

button::Button control(const char* name) {
  button::Button button(dore::ElementId::name(dore::SharedString::from_static(name)));
  // The selector is the name that shows() and click() look up, and the 40 x 40 size keeps the
  // click point, 5 in from the corner, inside the control.
  button.inner() = std::move(button.inner()).size(40, 40).selector(name);
  return button;
}

// A 160 x 120 player whose URL the test sets; frames are drawn as the platform would ask for them.
struct PlayerWindow {
  // The view closure reads url and renderer through `this`, so both are declared before window and
  // exist before the closure can run. The renderer needs the window's app and can only be made in
  // the body, so until then the closure draws an empty div.
  PlayerWindow()
      : window(
            [this](dore::Window&, dore::App&) {
              if (!renderer) return dore::into_any_element(dore::div());
              return dore::into_any_element(
                  VideoPlayer(dore::ElementId::name(dore::SharedString::from_static("player")))
                      .base(dore::div().size(160, 120))
                      .play_control(control("play"))
                      .pause_control(control("pause"))
                      .video_url(url)
                      .renderer(renderer->downgrade()));
            },
            {px(400), px(300)}) {
    // This is the owning handle. The player is given a downgraded one, so the entity's state stays
    // readable between frames through state().
    renderer = window.app->new_entity<VideoPlayerRenderer>(VideoPlayerRenderer{});
  }
  // Members are destroyed in reverse order, window first. Resetting here releases the entity while
  // the app it belongs to still exists.
  ~PlayerWindow() { renderer.reset(); }

  // Frames until `done`, as a display would draw them.
  template <typename Done>
  bool play_until(Done done) {
    auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // The condition is tested before a frame is drawn, so a condition that already holds costs no
    // frame. A false return means 20 s of real time went by.
    while (!done()) {
      if (std::chrono::steady_clock::now() > give_up) return false;
      window.frame();
      // A frame alone does not run queued tasks; the dispatcher is drained after it, and the sleep
      // gives the playback threads real time to move on.
      window.platform->dispatcher().run_until_parked();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  bool shows(const char* control) const { return window.window->rendered_frame().element_selectors.contains(control); }
  const VideoPlayerRenderer& state() const { return window.app->read(*renderer); }
  // The number drawn into the last uploaded picture.
  int uploaded() const {
    const auto& textures = window.platform_window->surface_textures();
    // -1 stands for "nothing uploaded yet", which keeps it apart from picture 0. Tests that wait
    // for a low number must therefore also ask for >= 0.
    if (textures.empty() || textures.back()->count == 0) return -1;
    const dore::test::SurfaceUploads& uploads = *textures.back();
    video::VideoPicture picture;
    picture.width = static_cast<std::uint32_t>(uploads.size.width);
    picture.height = static_cast<std::uint32_t>(uploads.size.height);
    // Only the luma plane is handed over, so the number is read from brightness alone.
    picture.luma = uploads.luma;
    return video::test::picture_number(picture);
  }
  void click(const char* control) {
    // The position comes from the last rendered frame, so the control must have been drawn before
    // it can be clicked.
    auto bounds = window.window->rendered_frame().element_selectors.at(control);
    window.click(bounds.origin.x.value + 5, bounds.origin.y.value + 5);
  }

  std::optional<std::string> url;
  std::optional<dore::Entity<VideoPlayerRenderer>> renderer;
  test::OverlayWindow window;
};

TEST(VideoPlayer, WithoutAUrlItShowsThePlaceholderAndAPlayControlThatDoesNothing) {
  PlayerWindow player;
  player.window.redraw();
  EXPECT_TRUE(player.shows("play"));
  player.click("play");
  EXPECT_FALSE(player.state().video);
  EXPECT_FALSE(player.state().is_playing);
  EXPECT_TRUE(player.shows("play"));
}

TEST(VideoPlayer, PlaysToTheEndShowingEachPictureThenAClickStartsOver) {
  Clips clips;
  PlayerWindow player;
  player.url = clips.clip("numbered.mkv");
  player.window.redraw();
  // The first picture appears without a click: a stopped video still shows picture 0.
  ASSERT_TRUE(player.play_until([&] { return player.uploaded() == 0; }));
  // One texture for the video, of its size; the picture is fitted into the 160 x 120 box.
  ASSERT_EQ(player.window.platform_window->surface_textures().size(), 1u);
  // 64 x 48 and 160 x 120 are both 4:3, so the picture is scaled by 2.5 and fills the whole width
  // without bars.
  EXPECT_EQ(player.window.platform_window->surface_textures()[0]->size, (dore::Size<std::int32_t>{64, 48}));
  ASSERT_EQ(player.window.scene().surfaces().size(), 1u);
  EXPECT_EQ(player.window.scene().surfaces()[0].bounds.size.width, dore::DeviceUnits{160});
  EXPECT_EQ(player.window.scene().surfaces()[0].yuv_color_matrix_type, 0u);

  player.click("play");
  EXPECT_TRUE(player.state().is_playing);
  ASSERT_TRUE(player.play_until([&] { return player.uploaded() >= 10; }));
  // While playing the pause control shows after a pointer movement, for 2 s.
  player.window.move(80, 60);
  player.window.frame();
  EXPECT_TRUE(player.shows("pause"));
  // Both parts are needed: is_playing is read live, while the play control is only found once a
  // frame has been drawn after the stop.
  ASSERT_TRUE(player.play_until([&] { return !player.state().is_playing && player.shows("play"); }));
  // Pictures count from 0, so 29 is the last one of the default clip.
  EXPECT_EQ(player.uploaded(), 29);
  player.click("play");
  // A number below 29 shows that playback went back to the start; the lower bound rules out the -1
  // of an empty texture.
  ASSERT_TRUE(player.play_until([&] { return player.uploaded() < 29 && player.uploaded() >= 0; }));
  EXPECT_EQ(player.window.platform_window->surface_textures().size(), 1u);
}

TEST(VideoPlayer, TheOverlayHidesTwoSecondsAfterTheLastMovementWhilePlaying) {
  Clips clips;
  video::test::ClipOptions long_clip;
  // Long enough for the clip to be still running when is_playing is checked at the end.
  long_clip.frames = 300;
  PlayerWindow player;
  player.url = clips.clip("long.mkv", long_clip);
  player.window.redraw();
  ASSERT_TRUE(player.play_until([&] { return player.uploaded() == 0; }));
  player.click("play");
  player.window.move(80, 60);
  player.window.advance(std::chrono::milliseconds(1500));
  // This movement, 1.5 s in, has to restart the countdown. The first check comes at 3.0 s, which
  // is past 2 s from the first movement but only 1.5 s from this one; the second comes at 3.6 s,
  // 2.1 s after it.
  player.window.move(90, 60);
  player.window.advance(std::chrono::milliseconds(1500));
  EXPECT_TRUE(player.state().is_control_overlay_visible);
  EXPECT_TRUE(player.shows("pause"));
  player.window.advance(std::chrono::milliseconds(600));
  EXPECT_FALSE(player.state().is_control_overlay_visible);
  EXPECT_TRUE(player.state().is_playing);
}

TEST(VideoPlayer, AFailedOpenIsTriedAgainOnlyWhenTheUrlChanges) {
  xlog::test::LogLines log;
  PlayerWindow player;
  auto errors = [&] {
    std::size_t count = 0;
    // The comparison adds 0 or 1, so a line counts once however often it holds the text.
    for (const std::string& line : log.lines()) count += line.find("unsupported media scheme") != std::string::npos;
    return count;
  };
  player.url = "ftp://host/a.mp4";
  // Five redraws with the same url must log a single error, so the failed url has to be remembered
  // rather than opened again on each frame.
  for (int i = 0; i < 5; ++i) player.window.redraw();
  EXPECT_EQ(errors(), 1u);
  EXPECT_TRUE(player.shows("play"));
  player.url = "ftp://host/b.mp4";
  player.window.redraw();
  player.window.redraw();
  EXPECT_EQ(errors(), 2u);
}

// A source that never gives a picture (missing, broken, sound only) asks for no frames once
// that is known, as a stopped clip asks for none.
TEST(VideoPlayer, ASourceWithoutPicturesAsksForNoFramesWhileShown) {
  Clips clips;
  const std::string broken = (clips.folder / "broken.mp4").string();
  std::ofstream(broken) << "not a video at all";
  const std::string sound = (clips.folder / "sound.mp3").string();
  ASSERT_TRUE(video::test::write_mp3_tone(sound, {}).has_value());
  for (const std::string& url : {(clips.folder / "missing.mp4").string(), broken, sound}) {
    SCOPED_TRACE(url);
    PlayerWindow player;
    player.url = url;
    player.window.redraw();
    // Until the backend knows that no picture will come, frames may rightly be asked for, so
    // counting starts only after this.
    ASSERT_TRUE(player.play_until([&] { return player.state().video && player.state().video->shows_no_picture(); }));
    // One more frame takes up any drawing still pending from that change, before the baseline is
    // read.
    player.window.frame();
    const int presented = player.window.platform_window->presents();
    for (int i = 0; i < 100; ++i) player.window.frame();
    EXPECT_EQ(player.window.platform_window->presents() - presented, 0) << "idle frames drew";
    EXPECT_TRUE(player.shows("play"));
  }
}

TEST(VideoPlayer, ANewUrlClosesTheVideoAndOpensTheNextStopped) {
  Clips clips;
  PlayerWindow player;
  player.url = clips.clip("a.mkv");
  std::string second = clips.clip("b.mkv");
  player.window.redraw();
  ASSERT_TRUE(player.play_until([&] { return player.uploaded() == 0; }));
  player.click("play");
  // Holding the first video keeps its address from being reused, so the EXPECT_NE below truly
  // compares two different objects.
  std::shared_ptr<video::VideoBackend> first = player.state().video;
  player.url = second;
  player.window.redraw();
  EXPECT_NE(player.state().video, first);
  EXPECT_EQ(player.state().current_url, second);
  EXPECT_FALSE(player.state().is_playing);
  EXPECT_TRUE(player.shows("play"));
  first.reset();
  // The second video uploads into a texture of its own, which brings the list to two.
  ASSERT_TRUE(player.play_until([&] { return player.window.platform_window->surface_textures().size() == 2; }));
}

TEST(VideoPlayerContain, APortraitPictureIsLetterboxedLeftAndRight) {
  // The height limits the scale to 120 / 120 = 1, so the picture stays 60 wide and the remaining
  // 100 is split into 50 on either side.
  dore::Bounds<dore::Pixels> fitted = contain({{px(0), px(0)}, {px(160), px(120)}}, {60, 120});
  EXPECT_EQ(fitted, (dore::Bounds<dore::Pixels>{{px(50), px(0)}, {px(60), px(120)}}));
  // A picture without a size, 0 x 0, must give an empty rectangle.
  EXPECT_TRUE(contain({{px(0), px(0)}, {px(160), px(120)}}, {0, 0}).size.is_empty());
}

struct Rgb {
  int r = 0, g = 0, b = 0;
};
Rgb pixel(const dore_linux::RgbaImage& image, int x, int y) {
  // Rows are packed with 4 bytes a pixel, red first. In an image 160 wide, (80, 60) starts at (60
  // * 160 + 80) * 4 = 38720. x and y must lie inside the image.
  std::size_t at = (static_cast<std::size_t>(y) * image.width + x) * 4;
  return {image.pixels[at], image.pixels[at + 1], image.pixels[at + 2]};
}

TEST(VideoPlayerPixels, AVideoOfAKnownColourIsDrawnInThatColourOnTheScreen) {
  Clips clips;
  video::test::ClipOptions red;
  red.numbered = false;
  red.frames = 5;
  std::string url = clips.clip("red.mkv", red);
  dore_linux::test::PlatformFixture fixture(dore_linux::LinuxPlatformOptions{});
  dore_linux::test::FrameworkWindow framework(
      fixture, dore_linux::test::window_at(20, 20, 160, 120),
      [url](dore::Window&) {
        // The white base matters to the wait below: white passes the red test but fails centre.g <
        // 40, so the wait cannot end before the video is drawn.
        return dore::into_any_element(VideoPlayer(dore::ElementId::name(dore::SharedString::from_static("player")))
                                          .base(dore::div().size(160, 120).bg(dore::Hsla::white()))
                                          .video_url(url));
      },
      [](dore::App& app) { headless::init(app); });
  ASSERT_NE(framework.id, XCB_NONE);
  const dore_linux::XConnection& x = *fixture.platform->core()->x;
  Rgb centre;
  ASSERT_TRUE(fixture.wait_for(
      [&] {
        dore_linux::RgbaImage shown = dore_linux::test::window_pixels(x, framework.id, 160, 120);
        // Any other width means there is no full capture of the window yet, so try again.
        if (shown.width != 160) return false;
        centre = pixel(shown, 80, 60);
        return centre.r > 200 && centre.g < 40;
      },
      std::chrono::seconds(30)))
      << "centre pixel " << centre.r << "," << centre.g << "," << centre.b;
  EXPECT_NEAR(centre.r, 254, 8);
  EXPECT_LE(centre.b, 12);
}

}  // namespace
}  // namespace headless::video_player
