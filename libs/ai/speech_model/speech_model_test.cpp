/*
 * Exercises the speech request over real HTTP against a loopback server. The tests that send go
 * through speak, then compare the audio or error it returns and, where it matters, the requests
 * the server recorded. One test checks the JSON form alone and sends nothing.
 */
#include "ai/speech_model/speech_model.h"

#include <gtest/gtest.h>

#include "ai/test_support/media_fake.h"
#include "ai/test_support/run_task.h"
#include "http-client/http_client/http_client.h"

namespace ai::speech_model {
namespace {

using media::test::Fake;
using provider::ProviderKind;
using test::header;
using test::Reply;
using test::run_task;

// Runs two tasks in turn: the first yields the unread body or the request's error, the second
// reads that body to its end. A failure of either comes back as the result.
vara::Result<std::string> speak(Fake& fake, std::string text) {
  auto body = run_task(request_speech(fake.provider.clone(), speech_request_for(std::move(text))));
  if (!body) return vara::Unexpected(body.error());
  auto read = run_task(http_client::read_to_string(*body));
  return read;
}

TEST(SpeechRequest, SendsTheBodyAndHeadersExactlyAndHandsBackTheAudio) {
  Fake fake(ProviderKind::OpenAI, "sk-speech");
  fake.reply("/v1/audio/speech", Reply::text(std::string("ID3\x04\x00audio", 10)));
  // Markdown with an image tag and a quote goes out unchanged and untruncated.
  auto audio = speak(fake, "Hello \"there\"\n\n<img src=\"a.png\">");
  ASSERT_TRUE(audio) << audio.error().chain();
  EXPECT_EQ(*audio, std::string("ID3\x04\x00audio", 10));

  auto sent = fake.sent();
  // Exactly one recorded request also shows that nothing was sent twice.
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].method, "POST");
  // The "/api" part comes from the URL the Fake gives its provider; the request joins
  // "v1/audio/speech" to it.
  EXPECT_EQ(sent[0].target, "/api/v1/audio/speech");
  // Comparing the whole text pins the member order and shows that the unset speed and instructions
  // are left out, not written as null.
  EXPECT_EQ(sent[0].body,
            R"({"model":"gpt-4o-mini-tts","input":"Hello \"there\"\n\n<img src=\"a.png\">","voice":"alloy",)"
            R"("response_format":"mp3"})");
  EXPECT_EQ(header(sent[0], "Content-Type"), "application/json");
  EXPECT_EQ(header(sent[0], "Authorization"), "Bearer sk-speech");
}

TEST(SpeechRequest, SetOptionalMembersAndEveryVoiceAndFormatKeepTheirWireNames) {
  using provider::open_ai::SpeechFormat;
  using provider::open_ai::SpeechVoice;
  provider::open_ai::SpeechRequest request = speech_request_for("hi");
  request.voice = SpeechVoice::Verse;
  request.response_format = SpeechFormat::Pcm;
  request.speed = 1.5;
  request.instructions = "slowly";
  EXPECT_EQ(xjson::to_string(request),
            R"({"model":"gpt-4o-mini-tts","input":"hi","voice":"verse","response_format":"pcm","speed":1.5,)"
            R"("instructions":"slowly"})");

  const char* voices[] = {"alloy", "ash",  "ballad", "coral",   "echo", "fable",
                          "onyx",  "nova", "sage",   "shimmer", "verse"};
  // The casts walk the enumerators by number, so the names must stand in declaration order, from 0
  // for "alloy" to 10 for "verse". An enumerator inserted in the middle fails here; one added at
  // the end is not covered until its name joins the list. The formats below work the same way.
  for (std::uint8_t i = 0; i < std::size(voices); ++i)
    EXPECT_EQ(xjson::to_string(static_cast<SpeechVoice>(i)), "\"" + std::string(voices[i]) + "\"");
  const char* formats[] = {"mp3", "opus", "aac", "flac", "wav", "pcm"};
  for (std::uint8_t i = 0; i < std::size(formats); ++i)
    EXPECT_EQ(xjson::to_string(static_cast<SpeechFormat>(i)), "\"" + std::string(formats[i]) + "\"");
}

TEST(SpeechRequest, FailuresBeforeAndAfterSending) {
  struct Case {
    ProviderKind kind;
    std::optional<std::string> key;
    std::optional<Reply> reply;
    std::string message;
    std::size_t sent;
  };
  // The first two cases must stop before sending, so they have no reply and expect 0 requests. The
  // Anthropic case holds a key so that only its kind can fail it. The third reaches the server
  // once, and its 401 must surface as the "message" text inside the error object.
  const Case cases[] = {
      {ProviderKind::OpenAI, std::nullopt, std::nullopt, "Provide your OpenAI API key in settings to continue", 0},
      {ProviderKind::Anthropic, "k", std::nullopt, "Anthropic does not support speech request", 0},
      {ProviderKind::OpenAI, "sk-bad",
       Reply::text(R"({"error":{"message":"Incorrect API key provided: sk-bad.","type":"invalid_request_error",)"
                   R"("param":null,"code":"invalid_api_key"}})",
                   401),
       "Incorrect API key provided: sk-bad.", 1},
  };
  for (const auto& c : cases) {
    // A new server for each case keeps the request counts from adding up across cases.
    Fake fake(c.kind, c.key);
    if (c.reply) fake.reply("/v1/audio/speech", *c.reply);
    auto result = speak(fake, "text");
    ASSERT_FALSE(result) << c.message;
    EXPECT_EQ(result.error().message(), c.message);
    EXPECT_EQ(fake.sent().size(), c.sent) << c.message;
  }
}

TEST(SpeechRequest, ATransportFailureIsTheClientsError) {
  Fake fake(ProviderKind::OpenAI, "sk-1");
  // Replaces the loopback URL with port 1, where no server is expected to listen, so the
  // connection itself fails. The wording belongs to the HTTP client, so the test asks only that
  // there is some.
  fake.provider.set_api_url(vara::SharedString("http://127.0.0.1:1"));
  auto result = speak(fake, "text");
  ASSERT_FALSE(result);
  EXPECT_FALSE(result.error().message().empty());
}

}  // namespace
}  // namespace ai::speech_model
