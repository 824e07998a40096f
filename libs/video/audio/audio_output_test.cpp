/*
 * Plays a generated clip with a tone through MediaEngineVideo and checks sound and pictures
 * together. Two tests start a private sound server before the video and listen to it, once with
 * sound and once muted; the third points PULSE_SERVER at a socket path before the video is created
 * and expects playback to reach the end without sound. The clip is declared before the video in
 * each test, so the video is destroyed first and the files go last.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "video/engine/media_engine_video.h"
#include "video/engine/playback_core.h"
#include "video/test_support/clip_writer.h"
#include "video/test_support/poll_until.h"
#include "video/test_support/pulse_server.h"
#include "xlog/test_support/log_lines.h"

namespace video {
namespace {

using test::poll_until;

struct ToneClip {
  ToneClip() {
    // mkdtemp writes the final name over the six X characters, so this has to be a writable array
    // rather than a pointer to a literal.
    char name[] = "/tmp/vantrel-tone-XXXXXX";
    folder = mkdtemp(name);
    test::ClipOptions options;
    options.frames = 60;
    options.tone = true;
    path = (folder / "tone.mkv").string();
    auto written = test::write_clip(path, options);
    EXPECT_TRUE(written.has_value()) << written.error().chain();
  }
  ~ToneClip() {
    // A destroyed video shuts down on a detached thread, which may still be reading the clip; the
    // files go once the last core has ended.
    EXPECT_TRUE(poll_until([] { return running_playback_cores() == 0; }));
    std::filesystem::remove_all(folder);
  }
  std::filesystem::path folder;
  std::string path;
};

TEST(VideoSound, ThePlayingToneReachesTheSoundServerAndItsClockDrivesThePictures) {
  auto server = test::PulseServer::start();
  ASSERT_NE(server, nullptr) << "the private sound server did not start";
  ToneClip clip;
  auto video = *MediaEngineVideo::create(clip.path);
  ASSERT_TRUE(poll_until([&] { return video->current_frame().has_value(); }));
  video->play();
  test::Heard heard = server->listen(4000, std::chrono::seconds(10));
  EXPECT_GT(heard.peak, 4000);
  EXPECT_NEAR(heard.frequency_hz, 440, 40);
  ASSERT_TRUE(poll_until([&] { return test::picture_number(*video->current_frame()->picture) >= 20; }));
  EXPECT_GT(video->current_time(), 0.5);
  ASSERT_TRUE(poll_until([&] { return video->status() == PlaybackStatus::Stopped; }));
  EXPECT_EQ(test::picture_number(*video->current_frame()->picture), 59);
}

TEST(VideoSound, MutedNothingIsHeard) {
  auto server = test::PulseServer::start();
  ASSERT_NE(server, nullptr);
  ToneClip clip;
  auto video = *MediaEngineVideo::create(clip.path);
  video->set_muted(true);
  ASSERT_TRUE(poll_until([&] { return video->current_frame().has_value(); }));
  video->play();
  // Listening starts only after ten pictures have gone by, so the silence cannot come from
  // playback that has not begun.
  ASSERT_TRUE(poll_until([&] { return test::picture_number(*video->current_frame()->picture) >= 10; }));
  EXPECT_LT(server->listen(100, std::chrono::milliseconds(500)).peak, 100);
}

TEST(VideoSound, WithoutASoundServerTheVideoPlaysSilentlyOnItsOwnClock) {
  setenv("PULSE_SERVER", "unix:/tmp/vantrel-no-sound-server/native", 1);
  xlog::test::LogLines log;
  ToneClip clip;
  auto video = *MediaEngineVideo::create(clip.path);
  ASSERT_TRUE(poll_until([&] { return video->current_frame().has_value(); }));
  video->play();
  ASSERT_TRUE(poll_until([&] { return video->status() == PlaybackStatus::Stopped; }));
  EXPECT_EQ(test::picture_number(*video->current_frame()->picture), 59);
  EXPECT_TRUE(log.contains("audio_output_error="));
}

}  // namespace
}  // namespace video
