/*
 * Plays generated MP3 tones through the real decoder into recording sinks, and in one test through
 * a private sound server, then measures what arrived. The helpers build the input in a temporary
 * folder and supply openers that count the sinks or keep them readable after playing. Besides the
 * sound itself, the tests pin down the order of opening, the text of each failure, the size of the
 * blocks and the effect of the stop flag. Sinks passed in by the tests need no sound server.
 */
#include "video/sound/play_sound.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <fstream>
#include <thread>

#include "video/sound/audio_file_decoder.h"
#include "video/test_support/pulse_server.h"
#include "video/test_support/tone_writer.h"

namespace video {
namespace {

using test::RecordingSink;
using test::ToneOptions;

// Each test declares its own folder first, so it is removed last, after whatever used the files in
// it.
struct Folder {
  Folder() {
    // A writable array and not a pointer to a literal, because mkdtemp replaces the X characters
    // in place.
    char name[] = "/tmp/vantrel-sound-XXXXXX";
    path = mkdtemp(name);
  }
  ~Folder() { std::filesystem::remove_all(path); }
  std::filesystem::path path;
};

// A tone file named like the speech files: no extension.
std::filesystem::path tone_file(const Folder& folder, ToneOptions options) {
  // The name is fixed, so a second call with the same folder writes to the same path; the loop
  // over formats relies on having finished with the earlier file.
  auto path = folder.path / "5f0c6f1e-3a7b-4c1d-9e2f-0a1b2c3d4e5f";
  auto written = test::write_mp3_tone(path, options);
  EXPECT_TRUE(written) << written.error().chain();
  return path;
}

// Counts the sinks it opens.
struct Recorder {
  AudioFormat format;
  int opened = 0;
  // The opener captures this, so the recorder has to outlive every call of the returned function.
  OpenAudioSink opener() {
    return [this](const std::atomic<bool>&) -> vara::Result<std::unique_ptr<AudioSink>> {
      ++opened;
      return std::unique_ptr<AudioSink>(std::make_unique<RecordingSink>(format));
    };
  }
};

// The sink is dropped when playing ends; this one outlives it to be read afterwards.
struct KeptRecorder {
  AudioFormat format;
  std::shared_ptr<RecordingSink> sink;
  OpenAudioSink opener() {
    return [this](const std::atomic<bool>&) -> vara::Result<std::unique_ptr<AudioSink>> {
      sink = std::make_shared<RecordingSink>(format);
      // play_sound_file owns and destroys the sink it is given. This thin one passes the calls on
      // to the shared recording sink, which the test still holds afterwards.
      struct Forward final : AudioSink {
        std::shared_ptr<RecordingSink> to;
        AudioFormat format() const override { return to->format(); }
        vara::Result<void> write(std::span<const std::int16_t> s) override { return to->write(s); }
        vara::Result<void> drain() override { return to->drain(); }
      };
      auto forward = std::make_unique<Forward>();
      forward->to = sink;
      return std::unique_ptr<AudioSink>(std::move(forward));
    };
  }
};

TEST(SoundFile, AnMp3ToneWithoutExtensionIsDecodedIntoTheSinksFormatAndDrained) {
  Folder folder;
  struct Case {
    AudioFormat sink;
    int source_channels;
    int source_rate;
  };
  // One case goes from mono to stereo and the other from stereo to mono, each with a change of
  // sample rate, so both kinds of conversion run in both directions.
  const Case cases[] = {{{48000, 2}, 1, 44100}, {{44100, 1}, 2, 48000}};
  for (const auto& c : cases) {
    auto path = tone_file(folder, ToneOptions{1.0, 440, c.source_rate, c.source_channels, 0.5});
    KeptRecorder recorder{c.sink, nullptr};
    std::atomic<bool> stop{false};
    auto played = play_sound_file(path, recorder.opener(), stop);
    ASSERT_TRUE(played) << played.error().chain();
    ASSERT_TRUE(recorder.sink);
    EXPECT_TRUE(recorder.sink->drained());
    auto samples = recorder.sink->samples();
    // The samples are interleaved, so the count is divided by channels and then by rate: 96000
    // values at 48000 Hz stereo are one second.
    double seconds = static_cast<double>(samples.size()) / c.sink.channels / c.sink.sample_rate;
    // MP3 adds an encoder delay and pads the last frame.
    EXPECT_NEAR(seconds, 1.0, 0.1) << c.sink.sample_rate;
    EXPECT_NEAR(test::tone_frequency(samples, c.sink.channels, c.sink.sample_rate), 440, 15) << c.sink.sample_rate;
    auto peak =
        std::max_element(samples.begin(), samples.end(), [](auto a, auto b) { return std::abs(a) < std::abs(b); });
    // Half of full scale, less the 3 dB of spreading one channel over two.
    EXPECT_GT(std::abs(*peak), 10000);
    // Half of full scale is about 16384, and 3 dB less is about 11600; the two bounds leave room
    // for either level and for coding loss.
    EXPECT_LT(std::abs(*peak), 19000);
  }
}

// Drives the decoder directly, without a sink, to see the size of each block and not just their
// sum.
TEST(SoundFile, ALongSoundGoesToTheSinkInSmallBlocks) {
  Folder folder;
  auto path = tone_file(folder, ToneOptions{60.0, 300, 44100, 1, 0.5});
  auto decoder = AudioFileDecoder::open(path, AudioFormat{48000, 2});
  ASSERT_TRUE(decoder) << decoder.error().chain();
  EXPECT_EQ((*decoder)->file_size(), std::filesystem::file_size(path));
  std::size_t total = 0;
  std::size_t largest = 0;
  for (;;) {
    auto block = (*decoder)->next();
    ASSERT_TRUE(block) << block.error().chain();
    if (block->empty()) break;
    total += block->size();
    largest = std::max(largest, block->size());
  }
  EXPECT_NEAR(static_cast<double>(total) / 2 / 48000, 60.0, 0.2);
  // One MP3 frame of 1152 samples, resampled: never the whole minute.
  EXPECT_LE(largest, 2u * 1300);
}

// The count of opened sinks shows that the output comes first: it is 1 even though the decoder
// then refuses the file.
TEST(SoundFile, ContentThatIsNoSoundFailsWithTheDecodersMessageAfterTheOutputOpened) {
  Folder folder;
  struct Case {
    std::string name;
    std::string bytes;
    std::string message;
  };
  const Case cases[] = {
      {"json", R"({"error":{"message":"not audio","type":"invalid_request_error"}})", "Unrecognized format"},
      {"text", "Hello, this is not sound at all.\n", "Unrecognized format"},
  };
  for (const auto& c : cases) {
    auto path = folder.path / c.name;
    std::ofstream(path, std::ios::binary) << c.bytes;
    Recorder recorder{AudioFormat{48000, 2}};
    std::atomic<bool> stop{false};
    auto played = play_sound_file(path, recorder.opener(), stop);
    ASSERT_FALSE(played) << c.name;
    EXPECT_EQ(played.error().message(), c.message) << c.name;
    EXPECT_EQ(recorder.opened, 1) << c.name;
  }
}

TEST(SoundFile, AnOutputThatCannotOpenFailsWithItsOwnText) {
  Folder folder;
  // The file is a valid tone, so the failure can come only from the opener.
  auto path = tone_file(folder, ToneOptions{});
  OpenAudioSink broken = [](const std::atomic<bool>&) -> vara::Result<std::unique_ptr<AudioSink>> {
    return vara::fail("no output here");
  };
  std::atomic<bool> stop{false};
  auto played = play_sound_file(path, broken, stop);
  ASSERT_FALSE(played);
  EXPECT_EQ(played.error().message(), "no output here");
}

TEST(SoundFile, PlayedToTheSoundServersNullSinkTheToneIsHeard) {
  auto server = test::PulseServer::start();
  ASSERT_NE(server, nullptr) << "the private sound server did not start";
  Folder folder;
  auto path = tone_file(folder, ToneOptions{2.0, 440, 44100, 1, 0.5});
  std::atomic<bool> stop{false};
  // Starts as a failure, so the test passes only if the player thread has stored a success.
  vara::Result<void> played = vara::fail("not run");
  // Playing blocks until the sound has been drained, so it runs on its own thread while this one
  // listens.
  std::thread player([&] { played = play_sound_file(path, default_audio_sink(), stop); });
  test::Heard heard = server->listen(4000, std::chrono::seconds(10));
  // Joined before the first assertion that can leave the test: the result is written by the other
  // thread, and destroying a thread that is still joinable ends the program.
  player.join();
  ASSERT_TRUE(played) << played.error().chain();
  EXPECT_GT(heard.peak, 4000);
  EXPECT_NEAR(heard.frequency_hz, 440, 40);
}

TEST(SoundFile, WithoutASoundServerTheOutputsErrorIsTheFailure) {
  Folder folder;
  auto path = tone_file(folder, ToneOptions{});
  const char* before = getenv("PULSE_SERVER");
  // Copied, because the text getenv points to may not survive the setenv below.
  std::string kept = before ? before : "";
  // Points the client at a socket path in the fresh folder, where nothing listens.
  setenv("PULSE_SERVER", ("unix:" + (folder.path / "no-server").string()).c_str(), 1);
  std::atomic<bool> stop{false};
  auto played = play_sound_file(path, default_audio_sink(), stop);
  // Restored before the assertions, since a failed ASSERT returns at once and would leave the
  // changed variable to later tests.
  if (before) setenv("PULSE_SERVER", kept.c_str(), 1);
  else unsetenv("PULSE_SERVER");
  ASSERT_FALSE(played);
  // A search backwards from position 0 can match only at the start, so this checks the prefix and
  // leaves the rest of the message open.
  EXPECT_EQ(played.error().message().rfind("failed to connect to the PulseAudio server", 0), 0u)
      << played.error().message();
}

TEST(SoundFile, AStopEndsPlayingAtTheNextBlockWithoutDraining) {
  Folder folder;
  auto path = tone_file(folder, ToneOptions{30.0, 440, 44100, 1, 0.5});
  std::atomic<bool> stop{false};
  KeptRecorder recorder{AudioFormat{48000, 2}, nullptr};
  OpenAudioSink inner = recorder.opener();
  // The sink asks to stop once it has been given some sound.
  OpenAudioSink stopping = [&](const std::atomic<bool>& flag) -> vara::Result<std::unique_ptr<AudioSink>> {
    auto sink = TRY(inner(flag));
    struct Stopper final : AudioSink {
      std::unique_ptr<AudioSink> to;
      std::atomic<bool>* stop;
      AudioFormat format() const override { return to->format(); }
      vara::Result<void> write(std::span<const std::int16_t> s) override {
        // Raised during the first write, which still completes. The player sees the flag at the
        // top of its next round and returns success, hence one block and no drain.
        stop->store(true);
        return to->write(s);
      }
      vara::Result<void> drain() override { return to->drain(); }
    };
    auto stopper = std::make_unique<Stopper>();
    stopper->to = std::move(sink);
    // The opener receives the flag as const, so the sink gets the address of the test's own
    // variable to be able to set it.
    stopper->stop = &stop;
    return std::unique_ptr<AudioSink>(std::move(stopper));
  };
  auto played = play_sound_file(path, stopping, stop);
  ASSERT_TRUE(played);
  EXPECT_EQ(recorder.sink->blocks(), 1u);
  EXPECT_FALSE(recorder.sink->drained());
}

}  // namespace
}  // namespace video
