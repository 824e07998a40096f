/*
 * Drives MediaEngineVideo from outside with generated clips and a loopback HTTP server. Most clips
 * carry a number in each picture, so a test can tell from the shown picture where playback stands.
 * Decoding runs on other threads, so the tests poll for a picture, a status or a log line instead
 * of expecting it at once. A default clip has 30 pictures of 64 by 48 lasting about one second,
 * which makes picture n due at n / 30 s.
 */
#include "video/engine/media_engine_video.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <thread>

#include "http-client/test_support/loopback_server.h"
#include "video/engine/playback_core.h"
#include "video/test_support/clip_writer.h"
#include "video/test_support/poll_until.h"
#include "xlog/test_support/log_lines.h"

namespace video {
namespace {

using test::ClipOptions;
using test::picture_number;
using test::poll_until;

// Holds the clips of one test in a folder of its own. Declare it before the videos: locals are
// destroyed in reverse order, and its destructor waits for their cores to end, which cannot happen
// while a video still exists.
class ClipFolder {
 public:
  ClipFolder() {
    // mkdtemp fills in the X characters in place, so the name must be a writable array.
    char name[] = "/tmp/vantrel-video-XXXXXX";
    folder_ = mkdtemp(name);
  }
  ~ClipFolder() {
    // Every video of the test has shut down before its files go.
    EXPECT_TRUE(poll_until([] { return running_playback_cores() == 0; }));
    std::filesystem::remove_all(folder_);
  }
  std::string clip(const std::string& name, const ClipOptions& options = {}) {
    std::filesystem::path path = folder_ / name;
    auto written = test::write_clip(path, options);
    EXPECT_TRUE(written.has_value()) << written.error().chain();
    return path.string();
  }

 private:
  std::filesystem::path folder_;
};

// Succeeds for a missing file too, because creation only normalises the source; a failure to open
// it shows later, in the log.
std::shared_ptr<VideoBackend> open(const std::string& source) {
  auto video = MediaEngineVideo::create(source);
  EXPECT_TRUE(video.has_value()) << video.error().chain();
  return *video;
}

// The number of the picture shown now, or -1 while there is none.
int shown(VideoBackend& video) {
  std::optional<VideoFrame> frame = video.current_frame();
  return frame ? picture_number(*frame->picture) : -1;
}

// True once a seek has finished on the given picture. The pending flag rules out the old picture,
// which stays visible while the new one is being decoded and could carry the same number.
bool settled_on(VideoBackend& video, int number) {
  std::optional<VideoFrame> frame = video.current_frame();
  return frame && !frame->picture_pending && picture_number(*frame->picture) == number;
}

TEST(MediaEngineVideo, ShowsTheFirstPictureStoppedThenPlaysEveryPictureInOrderToTheEnd) {
  ClipFolder folder;
  auto video = open(folder.clip("numbered.mkv"));
  ASSERT_TRUE(poll_until([&] { return shown(*video) == 0; }));
  EXPECT_EQ(video->status(), PlaybackStatus::Stopped);
  EXPECT_EQ(video->natural_size(), (std::pair{64.0, 48.0}));
  ASSERT_TRUE(video->duration().has_value());
  EXPECT_NEAR(*video->duration(), 1.0, 0.05);
  EXPECT_FALSE(video->current_frame()->is_hd);

  video->play();
  EXPECT_TRUE(video->is_playing());
  int last = 0;
  bool in_order = true;
  ASSERT_TRUE(poll_until([&] {
    int now = shown(*video);
    // Polling may see a picture twice or miss some between two looks, so the number may stay or
    // jump ahead but must not fall.
    in_order = in_order && now >= last;
    last = now;
    return video->status() == PlaybackStatus::Stopped;
  }));
  EXPECT_TRUE(in_order);
  // The last picture stays after the end.
  EXPECT_EQ(shown(*video), 29);
  EXPECT_FALSE(video->is_playing());
  EXPECT_NEAR(video->current_time(), 1.0, 0.1);
}

TEST(MediaEngineVideo, PausedItStandsStillAndASeekShowsThePictureThere) {
  ClipFolder folder;
  auto video = open(folder.clip("numbered.mkv"));
  ASSERT_TRUE(poll_until([&] { return shown(*video) == 0; }));
  video->play();
  ASSERT_TRUE(poll_until([&] { return shown(*video) >= 3; }));
  video->pause();
  EXPECT_EQ(video->status(), PlaybackStatus::Paused);
  double paused_at = video->current_time();
  int picture = shown(*video);
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
  // Compared exactly, since a paused clock has to return the very same value and not merely a
  // close one.
  EXPECT_EQ(video->current_time(), paused_at);
  EXPECT_EQ(shown(*video), picture);

  video->seek(0.5);
  // The time jumps as soon as seek returns, before the picture there has been decoded.
  EXPECT_DOUBLE_EQ(video->current_time(), 0.5);
  // At 30 pictures a second, 0.5 s is picture 15 and 0.2 s is picture 6; the second seek also
  // covers going backwards.
  ASSERT_TRUE(poll_until([&] { return settled_on(*video, 15); }));
  video->seek(0.2);
  ASSERT_TRUE(poll_until([&] { return settled_on(*video, 6); }));
  EXPECT_EQ(video->status(), PlaybackStatus::Paused);

  // Playing on goes from the seek's picture.
  video->play();
  ASSERT_TRUE(poll_until([&] { return shown(*video) >= 9; }));
  video->stop();
  EXPECT_EQ(video->status(), PlaybackStatus::Stopped);
  EXPECT_DOUBLE_EQ(video->current_time(), 0.0);
  // Status and time are back at the start when stop returns, but picture 0 has to be decoded again
  // and arrives later.
  ASSERT_TRUE(poll_until([&] { return settled_on(*video, 0); }));
}

TEST(MediaEngineVideo, ALoopingVideoStartsOverInsteadOfStopping) {
  ClipFolder folder;
  ClipOptions short_clip;
  short_clip.frames = 10;
  auto video = open(folder.clip("short.mkv", short_clip));
  video->set_looping(true);
  EXPECT_TRUE(video->looping());
  video->play();
  int highest = -1;
  ASSERT_TRUE(poll_until([&] {
    int now = shown(*video);
    highest = std::max(highest, now);
    // The clip's pictures are 0 to 9. Polling can miss the last or the first ones, so reaching 7
    // counts as near the end and 0 to 2 as started over; the lower bound keeps out the -1 of no
    // picture.
    return highest >= 7 && now >= 0 && now < 3;
  }));
  EXPECT_EQ(video->status(), PlaybackStatus::Playing);
}

struct HdCase {
  int width, height;
  bool is_hd;
};

TEST(MediaEngineVideo, APictureIsHdFrom1280WideOr720High) {
  ClipFolder folder;
  // One case is HD by width alone, one falls just short of both limits, and one is HD by height
  // alone.
  for (HdCase c : {HdCase{1280, 536, true}, HdCase{1278, 718, false}, HdCase{640, 720, true}}) {
    SCOPED_TRACE(fmt::format("{}x{}", c.width, c.height));
    ClipOptions options;
    options.width = c.width;
    options.height = c.height;
    options.frames = 2;
    auto video = open(folder.clip(fmt::format("{}x{}.mkv", c.width, c.height), options));
    ASSERT_TRUE(poll_until([&] { return video->current_frame().has_value(); }));
    std::optional<VideoFrame> frame = video->current_frame();
    EXPECT_EQ(frame->is_hd, c.is_hd);
    EXPECT_EQ(frame->width, static_cast<std::uint32_t>(c.width));
    EXPECT_EQ(video->natural_size(), (std::pair{double(c.width), double(c.height)}));
  }
}

TEST(MediaEngineVideo, LimitedRangePicturesAreExpandedToFullRange) {
  ClipFolder folder;
  // The limited-range samples written to the clip and the full-range ones expected back. For the
  // red, luma 81 becomes (81 - 16) * 255 / 219, about 76, and V 240 reaches the top at 255. U 90
  // comes to about 85 against the 84 given here, which the tolerance of 3 absorbs.
  struct Colour {
    std::uint8_t y, u, v;
    int full_y, full_u, full_v;
  };
  // Limited black, white and a strong red expand to the ends of the full range.
  for (Colour c :
       {Colour{16, 128, 128, 0, 128, 128}, Colour{235, 128, 128, 255, 128, 128}, Colour{81, 90, 240, 76, 84, 255}}) {
    ClipOptions options;
    options.numbered = false;
    options.frames = 2;
    options.y = c.y;
    options.u = c.u;
    options.v = c.v;
    auto video = open(folder.clip(fmt::format("solid-{}.mkv", c.y), options));
    ASSERT_TRUE(poll_until([&] { return video->current_frame().has_value(); }));
    test::CentreSample sample = test::centre_sample(*video->current_frame()->picture);
    EXPECT_NEAR(sample.y, c.full_y, 3);
    EXPECT_NEAR(sample.u, c.full_u, 3);
    EXPECT_NEAR(sample.v, c.full_v, 3);
  }
}

TEST(MediaEngineVideo, AnHttpSourceOpensOffTheCallingThreadOnceTheServerAnswers) {
  ClipFolder folder;
  std::string path = folder.clip("served.mkv");
  std::ifstream file(path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  http_client::test::LoopbackServer server;
  // Stays shut until the checks on the unopened video have run, so they cannot race with the
  // source opening.
  auto gate = std::make_shared<http_client::test::Gate>();
  server.reply("/clip.mkv", http_client::test::Reply::stream({{bytes, gate}}));

  auto video = open(server.url("/clip.mkv"));
  // Created at once; until the source has opened it is Stopped and shows nothing.
  EXPECT_EQ(video->status(), PlaybackStatus::Stopped);
  EXPECT_FALSE(video->current_frame().has_value());
  EXPECT_FALSE(video->natural_size().has_value());
  gate->open();
  ASSERT_TRUE(poll_until([&] { return shown(*video) == 0; }));
  video->play();
  ASSERT_TRUE(poll_until([&] { return video->status() == PlaybackStatus::Stopped; }));
  EXPECT_EQ(shown(*video), 29);
}

TEST(MediaEngineVideo, DroppingAVideoWhoseSourceStallsDoesNotWaitForIt) {
  http_client::test::LoopbackServer server;
  auto never = std::make_shared<http_client::test::Gate>();
  server.reply("/stalled.mkv", http_client::test::Reply::stream({{"x", never}}));
  auto video = open(server.url("/stalled.mkv"));
  // The request has to have arrived first, so that the drop meets a core already busy with the
  // network and not one that has yet to connect.
  ASSERT_TRUE(poll_until([&] { return !server.requests().empty(); }));
  auto dropped_at = std::chrono::steady_clock::now();
  video.reset();
  EXPECT_LT(std::chrono::steady_clock::now() - dropped_at, std::chrono::seconds(1));
  // The shutdown thread interrupts the read.
  EXPECT_TRUE(poll_until([] { return running_playback_cores() == 0; }));
}

TEST(MediaEngineVideo, ASourceThatCannotBeOpenedStaysStoppedAndSaysWhy) {
  xlog::test::LogLines log;
  auto video = open("/tmp/vantrel-no-such-clip.mkv");
  // The path was given without a scheme; the message shows the file URL it was normalised to.
  ASSERT_TRUE(poll_until(
      [&] { return log.contains("media_engine_error=failed to open file:///tmp/vantrel-no-such-clip.mkv"); }));
  EXPECT_EQ(video->status(), PlaybackStatus::Stopped);
  EXPECT_FALSE(video->current_frame().has_value());
  video->play();
  EXPECT_TRUE(log.contains("play_error="));
  EXPECT_EQ(video->status(), PlaybackStatus::Stopped);
  // No ClipFolder waits for the core in this test, so the video is dropped and awaited here, while
  // the log capture still exists.
  video.reset();
  EXPECT_TRUE(poll_until([] { return running_playback_cores() == 0; }));
}

TEST(MediaEngineVideo, ASourceOfAnotherSchemeIsRefusedAtOnce) {
  auto video = MediaEngineVideo::create("ftp://host/clip.mkv");
  ASSERT_FALSE(video.has_value());
  // Normalising fails before a core is created, so there is nothing to wait for; the chain puts
  // the outer context before the cause.
  EXPECT_EQ(video.error().chain(), "failed to normalize media source URL: unsupported media scheme: ftp");
}

TEST(MediaEngineVideo, VolumeAndMuteAreKeptAsSet) {
  ClipFolder folder;
  xlog::test::LogLines log;
  auto video = open(folder.clip("numbered.mkv"));
  video->set_volume(0.25f);
  video->set_muted(true);
  EXPECT_FLOAT_EQ(video->volume(), 0.25f);
  EXPECT_TRUE(video->muted());
  video->set_volume(3.0f);
  EXPECT_TRUE(log.contains("set_volume_error="));
  // A volume above 1 is reported in the log, yet the getter still returns the number that was set.
  EXPECT_FLOAT_EQ(video->volume(), 3.0f);
}

}  // namespace
}  // namespace video
