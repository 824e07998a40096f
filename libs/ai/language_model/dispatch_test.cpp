/*
 * Drives request_language_model, mostly against a loopback server, and checks both directions: the
 * request the server received and the items that come back. ask makes the request and drain reads
 * its stream to the end, with item_text flattening texts and errors into strings, so one list
 * comparison covers a whole reply. A failure before the stream exists shows as a failed result of
 * ask, while a failure inside the body shows as an "error: " item. The last test covers the kinds
 * that are refused without any exchange.
 */
#include "ai/language_model/dispatch.h"

#include <gtest/gtest.h>

#include "ai/test_support/converse.h"
#include "ai/test_support/loopback.h"
#include "ai/test_support/run_task.h"

namespace ai::language_model {
namespace {

using provider::Provider;
using provider::ProviderKind;
using test::Gate;
using test::LoopbackServer;
using test::Reply;
using test::run_task;
using test::split;
using test::streamed;

// Expects replies that carry no provider message id. An item without text content shows as "<no
// text>", so it fails the comparison instead of dereferencing a null pointer.
std::string item_text(const LanguageModelResponseStream::Item& item) {
  if (!item) return "error: " + item.error().message();
  EXPECT_FALSE(item->provider_message_id);
  const auto* text = item->content ? item->content->as_text() : nullptr;
  return text ? text->text.str() : "<no text>";
}

// The items of a whole reply: text items as their text, error items as "error: " + message.
scheduler::Task<std::vector<std::string>> drain(LanguageModelResponseStream stream) {
  std::vector<std::string> items;
  while (auto item = co_await stream.next()) items.push_back(item_text(*item));
  EXPECT_FALSE(co_await stream.next());  // the end stays the end
  co_return items;
}

scheduler::Task<vara::Result<std::vector<std::string>>> ask(const Provider& provider, LanguageModelRequest request) {
  auto stream_result = co_await request_language_model(provider, std::move(request));
  // CO_TRY hands a failed request straight back as the result, so drain runs only on a stream that
  // exists.
  auto stream = CO_TRY(std::move(stream_result));
  co_return co_await drain(std::move(stream));
}

// Sets more than the Ollama request carries: the test that compares the sent body expects no
// system prompt, no output token limit and no image data in it.
LanguageModelRequest conversation() {
  LanguageModelRequest request;
  request.model_id = SharedString("llama3:8b");
  request.system_prompt = SharedString("be brief");
  request.temperature = 1.3;
  request.top_k = 40;
  request.frequency_penalty = 0.5;
  request.output_token_limit = 10;
  request.messages = {
      UserMessage{xcontent::Content::text("Hi")},
      AssistantMessage{xcontent::Content::text("Hello!"), SharedString("id-1")},
      UserMessage{xcontent::Content::parts({xcontent::Part::text("What is this?"),
                                            xcontent::Part{xcontent::Part::Base64File{SharedString("iVBORw0KGgo=")}},
                                            xcontent::Part::text("Answer shortly.")})},
  };
  return request;
}

// The content goes into the JSON as it stands, so the caller must pass text that is valid inside a
// JSON string; a backslash escape is kept for the reader to decode. The doubled braces are how fmt
// writes a literal brace.
std::string chat_line(std::string_view content, bool done = false) {
  return fmt::format(
             R"({{"model":"llama3:8b","created_at":"2024-01-01T00:00:00Z","message":{{"role":"assistant","content":"{}"}},"done":{}}})",
             content, done ? "true" : "false") +
         "\n";
}

// An Ollama provider whose API URL is the loopback server's root (with `suffix`).
struct OllamaFixture {
  explicit OllamaFixture(std::string suffix = "/")
      : provider(Provider::with_defaults(ProviderKind::Ollama, test::real_http_client())) {
    // The server's address is known only at run time, so it replaces the default URL after
    // construction.
    provider.set_api_url(SharedString(server.url(suffix)));
  }
  LoopbackServer server;
  Provider provider;
};

TEST(OllamaDispatch, SendsTheWholeConversationAndStreamsTheReplyBack) {
  // Writes of 1, 3 and 7 bytes split the two-byte characters of both the escaped and the raw
  // text, and the line ends.
  const std::string body =
      chat_line("Gr") + chat_line("\\u00fc\\u00df") + chat_line(" Gott, w\xC3\xB6rld") + chat_line("", true);
  for (std::size_t size : {0, 1, 3, 7}) {
    OllamaFixture fixture;
    fixture.server.reply("/api/chat", streamed(split(body, size)).with_header("Content-Type", "application/x-ndjson"));
    auto items = run_task(ask(fixture.provider, conversation()));
    ASSERT_TRUE(items) << items.error().message();
    // The closing line yields an item of its own with empty text, hence the fourth entry.
    EXPECT_EQ(*items, (std::vector<std::string>{"Gr", "\xC3\xBC\xC3\x9F", " Gott, w\xC3\xB6rld", ""}))
        << "chunk size " << size;

    auto received = fixture.server.requests();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].method, "POST");
    EXPECT_EQ(received[0].target, "/api/chat");  // the trailing "/" of the base is not doubled
    EXPECT_EQ(received[0].headers.get_all("Content-Type"), std::vector<std::string_view>{"application/json"});
    // The temperature goes out unscaled, frequency_penalty goes out as repeat_penalty, and the two
    // text parts around the image are joined by an empty line.
    EXPECT_EQ(
        received[0].body,
        R"({"model":"llama3:8b","messages":[{"role":"user","content":"Hi"},{"role":"assistant","content":"Hello!"},)"
        R"({"role":"user","content":"What is this?\n\nAnswer shortly."}],"stream":true,)"
        R"("options":{"temperature":1.3,"top_k":40,"repeat_penalty":0.5}})");
  }
}

TEST(OllamaDispatch, ItemsArriveWhileTheServerIsStillSending) {
  OllamaFixture fixture;
  auto gate = std::make_shared<Gate>();
  // The gate belongs to the second write, so the first item has to come out of the first write
  // alone. A reader that collected the whole body first would be waiting for bytes the server
  // still holds back.
  fixture.server.reply("/api/chat",
                       Reply::stream({{chat_line("first")}, {chat_line("second") + chat_line("", true), gate}}));
  auto stream = run_task(request_language_model(fixture.provider, conversation()));
  ASSERT_TRUE(stream) << stream.error().message();
  auto first = run_task(stream->next());
  ASSERT_TRUE(first);
  EXPECT_EQ(item_text(*first), "first");
  EXPECT_FALSE(gate->is_open()) << "the first item came before the rest was sent";
  gate->open();
  EXPECT_EQ(run_task(drain(std::move(*stream))), (std::vector<std::string>{"second", ""}));
}

TEST(OllamaDispatch, BrokenLinesErrorLinesAndACutConnectionBecomeErrorItems) {
  // Neither the broken line nor the reported error stops the reading: "two" still arrives after
  // them. The cut that follows adds the fifth item.
  const std::string body = chat_line("one") + "{not json\n" +
                           R"({"error":"model ran out of memory"})"
                           "\n" +
                           chat_line("two");
  OllamaFixture fixture;
  fixture.server.reply("/api/chat", streamed(split(body, 5)).cut());
  auto items = run_task(ask(fixture.provider, conversation()));
  ASSERT_TRUE(items) << items.error().message();
  ASSERT_EQ(items->size(), 5u);
  EXPECT_EQ((*items)[0], "one");
  EXPECT_EQ((*items)[1].rfind("error: invalid Ollama response: ", 0), 0u) << (*items)[1];
  EXPECT_EQ((*items)[2], "error: model ran out of memory");
  EXPECT_EQ((*items)[3], "two");
  EXPECT_EQ((*items)[4].rfind("error: error reading a body from connection: ", 0), 0u) << (*items)[4];
}

// Every way a reply may end, as the user sees it: the local server marks its last line done.
TEST(OllamaDispatch, EveryReplyShapeEndsWithWhatTheUserMustSee) {
  // Each shape gives a name, the reply body and the items expected from it. The error-line shape
  // has no closing line either, yet it expects a single error: a reported error already closes the
  // reply, so no "ended before it was complete" follows it.
  const std::vector<test::ReplyShape> shapes = {
      {"complete", chat_line("Hel") + chat_line("lo") + chat_line("", true), {"Hel", "lo", ""}},
      {"error line mid-stream",
       chat_line("Hel") + R"({"error":"model runner has unexpectedly stopped"})"
                          "\n",
       {"Hel", "error: model runner has unexpectedly stopped"}},
      {"no closing line", chat_line("Hel"), {"Hel", "error: Unexpected error: the reply ended before it was complete"}},
      {"oversized line",
       chat_line("Hel") + test::oversized_line(""),
       {"Hel", "error: reading the reply: a line of the reply is longer than 64 MiB"}},
  };
  test::expect_reply_items(ProviderKind::Ollama, std::nullopt, "/api/chat", test::asking("llama3:8b", "hi"), shapes,
                           item_text);
}

TEST(OllamaDispatch, ErrorStatusFailsWithTheServersText) {
  struct Case {
    int status;
    std::string body;
    std::string message;
  };
  // A JSON body with an error field gives that field's text, and a plain body gives itself. An
  // empty body, or one that is not valid UTF-8, falls back to the status code and its reason
  // phrase.
  for (const auto& [status, body, message] : {
           Case{404, R"({"error":"model \"llama3:8b\" not found, try pulling it first"})",
                R"(model "llama3:8b" not found, try pulling it first)"},
           Case{502, "upstream unavailable", "upstream unavailable"},
           Case{500, "", "500 Internal Server Error"},
           Case{400, "\xFF\xFE", "400 Bad Request"},
       }) {
    OllamaFixture fixture;
    // Pieces of four bytes spread the error text over several writes, five for the 20 bytes of
    // "upstream unavailable"; an empty body has nothing to split.
    fixture.server.reply("/api/chat", body.empty() ? Reply::text("", status) : streamed(split(body, 4), status));
    auto items = run_task(ask(fixture.provider, conversation()));
    ASSERT_FALSE(items) << status;
    EXPECT_EQ(items.error().message(), message);
  }
}

TEST(OllamaDispatch, AbsentOptionsAreLeftOutAndALinkOnlyMessageSendsEmptyText) {
  OllamaFixture fixture("");  // a base without its trailing "/"
  fixture.server.reply("/api/chat", Reply::text(chat_line("", true)));
  LanguageModelRequest request;
  request.model_id = SharedString("m");
  request.messages = {UserMessage{xcontent::Content::parts(
      {xcontent::Part::link(xcontent::Link{SharedString("https://a.test"), SharedString("x")})})}};
  ASSERT_TRUE(run_task(ask(fixture.provider, std::move(request))));
  auto received = fixture.server.requests();
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].target, "/api/chat");
  // With no sampling value set, the options object is absent altogether, not sent empty. The
  // message whose only part is a link stays in the list with empty content.
  EXPECT_EQ(received[0].body, R"({"model":"m","messages":[{"role":"user","content":""}],"stream":true})");
}

TEST(OllamaDispatch, AnUnreachableServerFailsTheRequest) {
  auto provider = Provider::with_defaults(ProviderKind::Ollama, test::real_http_client());
  {
    LoopbackServer gone;  // a port that was just free: nothing listens there any more
    provider.set_api_url(SharedString(gone.url("/")));
  }
  auto items = run_task(ask(provider, conversation()));
  EXPECT_FALSE(items);
}

TEST(Dispatch, ProvidersWithoutLanguageModelsFailAtOnceWithTheirName) {
  for (auto kind : {ProviderKind::Stability, ProviderKind::KlingAI, ProviderKind::Replicate}) {
    LoopbackServer server;
    auto provider = Provider::with_defaults(kind, test::real_http_client());
    provider.set_api_url(SharedString(server.url("/api")));
    // With a key and a reachable URL in place, a missing setting cannot be what makes the request
    // fail.
    provider.set_api_key(SharedString("key"));
    auto stream = run_task(request_language_model(provider, conversation()));
    ASSERT_FALSE(stream);
    EXPECT_EQ(stream.error().message(), provider.name().str() + " does not support stream language request");
    EXPECT_TRUE(server.requests().empty());
  }
}

}  // namespace
}  // namespace ai::language_model
