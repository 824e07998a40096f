/*
 * Runs the click path from end to end against a loopback HTTP server, with a temporary folder in
 * place of the system's. Most tests play into recording sinks, and the last two use the default
 * audio output with a private sound server or with none. A click returns before its speech is
 * done, so the tests pump the app until a drained sink or a toast shows the outcome, and only then
 * look at requests, files and samples.
 */
#include "vantrel-ai-chat/ai_chat_window/xcomponents/message_list_section/actions_section/speak_message_button/speak_message_button.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <condition_variable>
#include <fstream>
#include <regex>
#include <sstream>

#include "ai/test_support/loopback.h"
#include "vantrel-ai-chat/vid_irid/test_support/engine_fixture.h"
#include "vara/test_support/temp_dir.h"
#include "video/test_support/pulse_server.h"
#include "video/test_support/tone_writer.h"
#include "xruntime-app/async_runtime/async_runtime.h"

namespace vantrel_ai_chat::ai_chat_window {
namespace {

using vid_irid::test::Chunk;
using vid_irid::test::LoopbackServer;
using vid_irid::test::Reply;

std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream out;
  out << in.rdbuf();
  return out.str();
}

// The audio the fake endpoint answers: a second of 440 Hz as MP3.
std::string mp3_tone(double seconds = 1.0) {
  vara::test::TempDir dir;
  auto path = dir.path() / "tone";
  auto written = video::test::write_mp3_tone(path, video::test::ToneOptions{seconds, 440, 44100, 1, 0.5});
  EXPECT_TRUE(written) << written.error().chain();
  // The file is read before dir goes out of scope, so the bytes outlive the temporary directory.
  return read_file(path);
}

// Sinks that record, kept by the test after playing dropped them.
class Recorders {
 public:
  // The returned function captures this, so the Recorders must outlive the speeches that use it;
  // the fixture keeps it as a member.
  video::OpenAudioSink opener() {
    return [this](const std::atomic<bool>&) -> vara::Result<std::unique_ptr<video::AudioSink>> {
      auto sink = std::make_shared<video::test::RecordingSink>(video::AudioFormat{48000, 2});
      {
        std::lock_guard lock(mutex_);
        sinks_.push_back(sink);
      }
      // Wakes writes that wait for more sinks to open; they check the number of sinks again under
      // the mutex.
      opened_.notify_all();
      return std::unique_ptr<video::AudioSink>(std::make_unique<Forward>(sink, this));
    };
  }
  std::vector<std::shared_ptr<video::test::RecordingSink>> sinks() {
    // Returns a copy made under the lock, so callers can walk the list while a playing thread
    // opens another sink.
    std::lock_guard lock(mutex_);
    return sinks_;
  }
  std::size_t drained() {
    std::size_t count = 0;
    for (const auto& sink : sinks()) count += sink->drained() ? 1 : 0;
    return count;
  }
  // Writes wait until this many sinks are open (so that speeches that overlap are seen to).
  void hold_writes_until(std::size_t open) { hold_until_ = open; }

 private:
  // The player owns this thin wrapper alone, while the recording sink behind it is shared with
  // sinks_, so its samples can still be read once the player has destroyed the wrapper.
  struct Forward final : video::AudioSink {
    Forward(std::shared_ptr<video::test::RecordingSink> to, Recorders* owner) : to(std::move(to)), owner(owner) {}
    std::shared_ptr<video::test::RecordingSink> to;
    Recorders* owner;
    video::AudioFormat format() const override { return to->format(); }
    vara::Result<void> write(std::span<const std::int16_t> samples) override {
      std::unique_lock lock(owner->mutex_);
      // The limit turns a second speech that never opens its output into an error, and so into a
      // toast, instead of a test that hangs.
      if (!owner->opened_.wait_for(lock, std::chrono::seconds(10),
                                   [&] { return owner->sinks_.size() >= owner->hold_until_; })) {
        return vara::fail("the other speech never started");
      }
      // The mutex guards only the wait; releasing it here lets two sinks write at the same time
      // and lets the test read the list meanwhile.
      lock.unlock();
      return to->write(samples);
    }
    vara::Result<void> drain() override { return to->drain(); }
  };

  std::mutex mutex_;
  std::condition_variable opened_;
  std::vector<std::shared_ptr<video::test::RecordingSink>> sinks_;
  std::size_t hold_until_ = 0;
};

class SpeakMessageTest : public vid_irid::test::EngineTest {
 protected:
  // Members are initialised before the constructor's body runs, so the server already exists when
  // the provider is pointed at it.
  SpeakMessageTest() { use_open_ai(server); }

  // The folder belongs to this one test, so speech_files sees no files but its own.
  SpeechPlayback playback(video::OpenAudioSink output) {
    return SpeechPlayback{speech_folder.path(), xruntime_app::AsyncRuntime::global(*app).runtime().blocking(),
                          std::move(output)};
  }
  // Calls the click function directly, without a button or a mouse event, so the output can be
  // chosen for each click.
  void click(std::optional<std::string> markdown, video::OpenAudioSink output) {
    app->enter([&](dore::App& a) {
      speak_message_click(markdown ? std::optional(vara::SharedString(*markdown)) : std::nullopt,
                          app_state->read(a).open_ai_provider_entity, window().toaster, playback(std::move(output)), a);
    });
  }
  // Without a value the provider's key is removed, not set to an empty string.
  void set_key(std::optional<std::string> key) {
    app->enter([&](dore::App& a) {
      a.update(app_state->read(a).open_ai_provider_entity, [&](ai::provider::Provider& provider, auto&) {
        provider.set_api_key(key ? std::optional(vara::SharedString(*key)) : std::nullopt);
      });
    });
  }
  // Directory order is unspecified, so the tests use the number of files, or the first entry once
  // they know it is the only one.
  std::vector<std::filesystem::path> speech_files() {
    std::vector<std::filesystem::path> out;
    for (const auto& entry : std::filesystem::directory_iterator(speech_folder.path())) out.push_back(entry.path());
    return out;
  }

  LoopbackServer server;
  vara::test::TempDir speech_folder;
  Recorders recorders;
};

TEST_F(SpeakMessageTest, TheAudioIsStreamedIntoANewPrivateUuidFileAndPlayedToItsEnd) {
  std::string audio = mp3_tone();
  // The reply is split into pieces, so the comparison of file and audio below also shows that the
  // chunks were joined in order.
  server.reply("/v1/audio/speech", Reply::stream(ai::test::split(audio, 1000)));
  // The Markdown goes out as it stands, the tag of an attached image included.
  click("Hello\n\n<img class=\"user-content\" src=\"/files/a.png\">", recorders.opener());
  ASSERT_TRUE(pump_until([&] { return recorders.drained() == 1; }));

  auto sent = server.requests();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].body,
            R"({"model":"gpt-4o-mini-tts","input":"Hello\n\n<img class=\"user-content\" src=\"/files/a.png\">",)"
            R"("voice":"alloy","response_format":"mp3"})");
  EXPECT_EQ(sent[0].header("Authorization").value_or(""), "Bearer sk-test");

  auto files = speech_files();
  ASSERT_EQ(files.size(), 1u);
  // regex_match covers the whole name, so an extension would fail it. The fixed 4 and the [89ab]
  // are the version and variant digits of a random UUID.
  EXPECT_TRUE(std::regex_match(files[0].filename().string(),
                               std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")))
      << files[0];
  EXPECT_EQ(read_file(files[0]), audio);
  struct stat info {};
  ASSERT_EQ(::stat(files[0].c_str(), &info), 0);
  // The mask drops the file type bits; 0600 lets the owner read and write and gives nobody else
  // access.
  EXPECT_EQ(info.st_mode & 0777, 0600u);

  auto samples = recorders.sinks()[0]->samples();
  // The samples of both channels are interleaved, so one second is 2 * 48000 = 96000 samples. The
  // tolerance accepts 86400 to 105600 of them.
  EXPECT_NEAR(static_cast<double>(samples.size()) / 2 / 48000, 1.0, 0.1);
  EXPECT_NEAR(video::test::tone_frequency(samples, 2, 48000), 440, 15);
  EXPECT_TRUE(toasts().empty());
}

TEST_F(SpeakMessageTest, TheSpeechFileIsNeverWrittenOverAnExistingNameOrThroughALink) {
  auto existing = speech_folder.write("taken", "keep me");
  auto target = speech_folder.path() / "elsewhere";
  // The link dangles on purpose: a create that followed it would succeed and make "elsewhere",
  // which the last check looks for.
  std::filesystem::create_symlink(target, speech_folder.path() / "link");
  for (const auto& name : {"taken", "link"}) {
    auto path = speech_folder.path() / name;
    auto written = run(xruntime_app::spawn_on_runtime(
        *app, write_speech_file(xruntime_app::AsyncRuntime::global(*app).runtime().blocking(),
                                http_client::HttpBody::bytes("ID3 audio"), path)));
    ASSERT_FALSE(written) << name;
    // Both names give the same error, because an exclusive create refuses a symbolic link even
    // when its target does not exist.
    EXPECT_EQ(written.error().message(), "Creating " + path.string() + ": File exists") << name;
  }
  EXPECT_EQ(read_file(existing), "keep me");
  EXPECT_FALSE(std::filesystem::exists(target));
}

TEST_F(SpeakMessageTest, FailuresBecomeToastsWithTheErrorsText) {
  // The toast is compared as a whole, and files is the number of files this case adds, not the
  // total.
  struct Case {
    std::string name;
    std::optional<std::string> key;
    std::optional<Reply> reply;
    std::string toast;
    std::size_t files;
  };
  const Case cases[] = {
      {"no key", std::nullopt, std::nullopt, "Provide your OpenAI API key in settings to continue", 0},
      {"401", "sk-wrong",
       Reply::text(R"({"error":{"message":"Incorrect API key provided: sk-wrong.","type":"invalid_request_error",)"
                   R"("param":null,"code":"invalid_api_key"}})",
                   401),
       "Incorrect API key provided: sk-wrong.", 0},
      // An error body sent with a success status is saved, then refused by the decoder.
      {"json with 200", "sk-test", Reply::text(R"({"error":{"message":"quota"}})"), "Unrecognized format", 1},
  };
  // The cases share one window and one folder, so toasts and files add up: after the three cases
  // there are 3 toasts and 0 + 0 + 1 files. Each case is measured against the counts the one
  // before it left.
  std::size_t toasts_before = 0;
  std::size_t files_before = 0;
  for (const auto& c : cases) {
    set_key(c.key);
    if (c.reply) server.reply("/v1/audio/speech", *c.reply);
    click("Read me", recorders.opener());
    ASSERT_TRUE(pump_until([&] { return toasts().size() == toasts_before + 1; })) << c.name;
    EXPECT_EQ(toasts().back(), c.toast) << c.name;
    EXPECT_EQ(speech_files().size(), files_before + c.files) << c.name;
    toasts_before = toasts().size();
    files_before = speech_files().size();
  }
  EXPECT_EQ(recorders.drained(), 0u);
}

TEST_F(SpeakMessageTest, AMessageWithoutTextSpeaksNothing) {
  server.reply("/v1/audio/speech", Reply::text(mp3_tone()));
  // This click gives nothing to wait for, so a second click with text serves as the marker: once
  // it has been heard, the counts below show whether the first left a request, a file or a toast.
  click(std::nullopt, recorders.opener());
  click("After it", recorders.opener());
  ASSERT_TRUE(pump_until([&] { return recorders.drained() == 1; }));
  ASSERT_EQ(server.requests().size(), 1u);
  EXPECT_NE(server.requests()[0].body.find("After it"), std::string::npos);
  EXPECT_EQ(speech_files().size(), 1u);
  EXPECT_TRUE(toasts().empty());
}

TEST_F(SpeakMessageTest, TwoQuickClicksPlayTheMessageTwiceAtOnce) {
  server.reply("/v1/audio/speech", Reply::text(mp3_tone()));
  // Neither speech gets past its first block until both outputs are open.
  recorders.hold_writes_until(2);
  click("Twice", recorders.opener());
  click("Twice", recorders.opener());
  // If the speeches ran one after the other, the first would give up its write after ten seconds
  // and this would never reach 2.
  ASSERT_TRUE(pump_until([&] { return recorders.drained() == 2; }));
  EXPECT_EQ(speech_files().size(), 2u);
  EXPECT_TRUE(toasts().empty());
}

TEST_F(SpeakMessageTest, PlayedOnThePrivateSoundServersNullSinkTheToneIsHeard) {
  // The server has to be up before the click, which opens the default output.
  auto pulse = video::test::PulseServer::start();
  ASSERT_NE(pulse, nullptr) << "the private sound server did not start";
  // Two seconds instead of the usual one give the listener longer to catch the tone.
  server.reply("/v1/audio/speech", Reply::text(mp3_tone(2.0)));
  click("Out loud", video::default_audio_sink());
  video::test::Heard heard = pulse->listen(4000, std::chrono::seconds(10));
  EXPECT_GT(heard.peak, 4000);
  // The range is wider than for the recorded samples: 400 to 480 Hz here, 425 to 455 Hz there.
  EXPECT_NEAR(heard.frequency_hz, 440, 40);
}

TEST_F(SpeakMessageTest, WithoutASoundServerTheToastCarriesTheOutputsError) {
  const char* before = getenv("PULSE_SERVER");
  // The value is copied because setenv may invalidate the pointer that getenv returned.
  std::string kept = before ? before : "";
  // Names a socket that does not exist inside the test's folder, so connecting fails even on a
  // machine with a running sound server.
  setenv("PULSE_SERVER", ("unix:" + (speech_folder.path() / "no-server").string()).c_str(), 1);
  server.reply("/v1/audio/speech", Reply::text(mp3_tone()));
  click("Nobody listens", video::default_audio_sink());
  bool toasted = pump_until([&] { return !toasts().empty(); });
  // The environment is restored before the assertion, because a failing ASSERT_TRUE returns from
  // the test at once and would leave the changed variable to later tests.
  if (before) {
    setenv("PULSE_SERVER", kept.c_str(), 1);
  } else {
    unsetenv("PULSE_SERVER");
  }
  ASSERT_TRUE(toasted);
  // rfind from position 0 is a prefix check: only the beginning of the message is fixed, and the
  // reason after it may vary.
  EXPECT_EQ(toasts()[0].rfind("failed to connect to the PulseAudio server: ", 0), 0u) << toasts()[0];
  // The file is there although nothing was heard, since writing comes before playing.
  EXPECT_EQ(speech_files().size(), 1u);
}

}  // namespace
}  // namespace vantrel_ai_chat::ai_chat_window
