/*
 * Runs the Google AI dispatch against a loopback server and checks both what the user sees and
 * what goes over the wire. A fixture supplies a provider pointing at that server, a scripted reply
 * is registered for the model's path, and the items read from the stream are turned into short
 * strings for comparison. Further tests cover errors raised before any stream exists, and the
 * contents of the model catalogue.
 */
#include "ai/provider/google_ai/provider.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ai/provider/google_ai/catalogue.h"
#include "ai/provider/provider.h"
#include "ai/test_support/converse.h"
#include "ai/test_support/run_task.h"

namespace ai::provider::google_ai {
namespace {

using ai::language_model::LanguageModelRequest;
using ai::language_model::LanguageModelResponseStream;
using ai::language_model::UserMessage;
using test::asking;
using test::LoopbackServer;
using test::Reply;

// The defaults give a provider with a key and the "/v1beta" path suffix, so reply paths in the
// tests must start with it. Passing nullopt makes a provider without a key.
struct GoogleFixture : test::ProviderAtLoopback {
  explicit GoogleFixture(std::optional<std::string> key = "AIza-test", std::string suffix = "/v1beta")
      : ProviderAtLoopback(ProviderKind::GoogleAI, std::move(key), std::move(suffix)) {}
};

// Turns one stream item into a tagged string so that whole conversations compare as lists. The
// error is tested first because an item that failed has no content to look at. Content that is not
// text is taken to be parts, so two parts would read "parts:2".
std::string describe(const LanguageModelResponseStream::Item& item) {
  if (!item) return "error:" + item.error().message();
  if (!item->content) return "none";
  if (const auto* text = item->content->as_text()) return "text:" + text->text.str();
  return "parts:" + std::to_string(item->content->as_parts()->size());
}

// A complete reply of two events, with CRLF line ends and a blank line after each. The
// finishReason in the second event is what marks the reply as finished.
const std::string kTranscript =
    "data: "
    R"({"candidates":[{"content":{"parts":[{"text":"Hello"}],"role":"model"},"index":0}],"usageMetadata":{"promptTokenCount":3}})"
    "\r\n\r\n"
    "data: "
    R"({"candidates":[{"content":{"parts":[{"text":", world."}],"role":"model"},"finishReason":"STOP","index":0}],"usageMetadata":{"promptTokenCount":3,"candidatesTokenCount":4,"totalTokenCount":7}})"
    "\r\n\r\n";

TEST(GoogleAIDispatch, AConversationStreamsEndToEndThroughTheHttpClient) {
  // The same transcript is cut differently in each round, and the items must not change: where the
  // network splits the bytes has no influence on the events.
  for (std::size_t size : {0, 1, 9, 300}) {
    GoogleFixture fixture;
    fixture.server.reply(
        "/v1beta/models/gemini-2.5-flash:streamGenerateContent",
        test::streamed(test::split(kTranscript, size)).with_header("Content-Type", "text/event-stream"));
    auto request = asking("gemini-2.5-flash", "hi");
    request.is_web_search_enabled = true;
    auto items = test::run_task(test::ask(fixture.provider, std::move(request), describe));
    ASSERT_TRUE(items) << items.error().message();
    // Two items for two events: the usage counts and the finish reason add no item of their own.
    EXPECT_EQ(*items, (std::vector<std::string>{"text:Hello", "text:, world."})) << size;

    auto received = fixture.server.requests();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].method, "POST");
    EXPECT_EQ(received[0].target, "/v1beta/models/gemini-2.5-flash:streamGenerateContent?alt=sse");
    EXPECT_EQ(received[0].headers.get_all("Content-Type"), std::vector<std::string_view>{"application/json"});
    EXPECT_EQ(test::header(received[0], "x-goog-api-key"), "AIza-test");
    EXPECT_EQ(test::header(received[0], "Authorization"), "<none>");
    EXPECT_EQ(received[0].body, R"({"model":"gemini-2.5-flash","contents":[{"parts":[{"text":"hi"}],"role":"user"}],)"
                                R"("generationConfig":{"responseModalities":["TEXT"]},"tools":[{"googleSearch":{}}]})");
  }
}

// Every way a reply may end, as the user sees it.
TEST(GoogleAIDispatch, EveryReplyShapeEndsWithWhatTheUserMustSee) {
  // One good event without a finishReason, used as the opening of the broken replies below. Its
  // "Hel" must reach the user before the error does.
  const std::string text =
      "data: "
      R"({"candidates":[{"content":{"parts":[{"text":"Hel"}],"role":"model"},"index":0}]})"
      "\r\n\r\n";
  // Each row gives a reply body and the items it must produce. Text already received is kept when
  // an error follows; in the recitation row even the "lo" in the stopping event itself is
  // delivered first. A reply that just ends after good text is an error, since no finishReason
  // came, whereas an empty data line is skipped. The JSON row shows that an error object sent in
  // place of a stream still yields the service's own message.
  const std::vector<test::ReplyShape> shapes = {
      {"complete", kTranscript, {"text:Hello", "text:, world."}},
      {"error chunk mid-stream",
       text + "data: "
              R"({"error":{"code":503,"message":"The model is overloaded.","status":"UNAVAILABLE"}})"
              "\r\n\r\n",
       {"text:Hel", "error:The model is overloaded."}},
      {"recitation",
       text + "data: "
              R"({"candidates":[{"content":{"parts":[{"text":"lo"}],"role":"model"},"finishReason":"RECITATION"}]})"
              "\r\n\r\n",
       {"text:Hel", "text:lo", "error:The response was stopped (RECITATION)"}},
      {"no closing event", text, {"text:Hel", "error:Unexpected error: the reply ended before it was complete"}},
      {"bare data lines", "data:\n\n" + kTranscript, {"text:Hello", "text:, world."}},
      {"JSON body",
       R"({"error":{"code":429,"message":"Resource has been exhausted (e.g. check quota).","status":"RESOURCE_EXHAUSTED"}})",
       {"error:Resource has been exhausted (e.g. check quota)."}},
      {"HTML page", "<html>blocked</html>", {"error:Unexpected error: the reply is not an event stream (200 OK)"}},
      {"oversized line", text + test::oversized_line("data: "), {"text:Hel", "error:Unexpected error from server"}},
  };
  test::expect_reply_items(ProviderKind::GoogleAI, "AIza-test", "/v1beta/models/gemini-2.5-flash:streamGenerateContent",
                           asking("gemini-2.5-flash", "hi"), shapes, describe, "/v1beta");
}

TEST(GoogleAIDispatch, FailuresBeforeTheStream) {
  {
    // Both the key and the model are wrong here, so getting the key message proves that the key is
    // checked first.
    GoogleFixture fixture(std::nullopt);
    auto items = test::run_task(test::ask(fixture.provider, asking("not-a-model", "x"), describe));
    ASSERT_FALSE(items);
    EXPECT_EQ(items.error().message(), "Provide your GoogleAI API key in settings to continue");
    EXPECT_TRUE(fixture.server.requests().empty());
  }
  {
    GoogleFixture fixture;
    // With a key present the lookup is reached. The "models/" prefix belongs to the URL, where the
    // dispatch adds it, and is not accepted as part of a model id.
    auto items = test::run_task(test::ask(fixture.provider, asking("models/gemini-2.5-flash", "x"), describe));
    ASSERT_FALSE(items);
    EXPECT_EQ(items.error().message(), "Matching variant not found");
    // The model is rejected locally: nothing has reached the server.
    EXPECT_TRUE(fixture.server.requests().empty());
  }
  struct Case {
    int status;
    std::string body;
    std::string message;
  };
  // The first body has an undeclared "details" key, which is skipped, and the second leaves out
  // the optional code and status; both keep the service's message. The last two fall back to the
  // status text: one is not JSON, and in the other the code 1.5 is no integer, which fails the
  // whole record, so its message "m" is lost.
  const Case cases[] = {
      {400,
       R"({"error":{"code":400,"message":"API key not valid. Please pass a valid API key.","status":"INVALID_ARGUMENT","details":[{"@type":"x"}]}})",
       "API key not valid. Please pass a valid API key."},
      {429, R"({"error":{"message":"Resource has been exhausted"}})", "Resource has been exhausted"},
      {503, "<html>unavailable</html>", "response error, status=503 Service Unavailable"},
      {404, R"({"error":{"code":1.5,"message":"m"}})", "response error, status=404 Not Found"},
  };
  for (const auto& c : cases) {
    GoogleFixture fixture;
    fixture.server.reply("/v1beta/models/aqa:streamGenerateContent", test::streamed(test::split(c.body, 6), c.status));
    auto items = test::run_task(test::ask(fixture.provider, asking("aqa", "x"), describe));
    ASSERT_FALSE(items) << c.status;
    EXPECT_EQ(items.error().message(), c.message);
    // Exactly one request also for 429 and 503, so a failed call is not repeated.
    EXPECT_EQ(fixture.server.requests().size(), 1u);
  }
}

// Pins the size, both ends and a few entries of the list, so adding, removing or moving a model
// means changing the numbers here too.
TEST(GoogleAICatalogue, ListsTheModelsWithTheirModalitiesAndCapabilities) {
  auto entries = catalogue();
  ASSERT_EQ(entries.size(), 31u);
  EXPECT_EQ(entries.front().id(), SharedString("gemini-3.1-pro-preview"));
  EXPECT_EQ(entries.back().id(), SharedString("gemma-3-27b-it"));
  std::size_t image_out = 0;
  for (const auto& entry : entries) {
    const auto* model = entry.language();
    // Also proves that the list holds language models only; the lines below dereference the
    // pointer.
    ASSERT_NE(model, nullptr);
    // Counts the models with two output modalities, of which there must be four.
    if (model->output_modalities.size() == 2) ++image_out;
    // The "aqa" model takes one kind of input, the others two.
    EXPECT_EQ(model->input_modalities.size(), model->id == SharedString("aqa") ? 1u : 2u) << model->id.str();
    EXPECT_FALSE(model->is_enabled);
  }
  EXPECT_EQ(image_out, 4u);
  // Looked up by position: a model inserted before index 8 or 23 shifts these checks onto a
  // different entry.
  const auto* flash = entries[8].language();
  EXPECT_EQ(flash->name, SharedString("Gemini 2.5 Flash"));
  EXPECT_TRUE(flash->is_reasoning_supported);
  EXPECT_TRUE(flash->is_web_search_supported);
  EXPECT_EQ(entries[23].language()->max_token_count, 7168u);
}

}  // namespace
}  // namespace ai::provider::google_ai
