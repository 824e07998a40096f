#include "ai/language_model/dispatch.h"

#include <gtest/gtest.h>

#include "ai/test_support/recorded_http_client.h"
#include "ai/test_support/run_task.h"

namespace ai::language_model {
namespace {

using provider::Provider;
using provider::ProviderKind;
using test::RecordedHttpClient;
using test::RecordedReply;
using test::run_task;

// The items of a whole reply: text items as their text, error items as "error: " + message.
scheduler::Task<std::vector<std::string>> drain(LanguageModelResponseStream stream) {
  std::vector<std::string> items;
  while (auto item = co_await stream.next()) {
    if (!*item) {
      items.push_back("error: " + item->error().message());
      continue;
    }
    EXPECT_FALSE((*item)->provider_message_id);
    const auto* text = (*item)->content ? (*item)->content->as_text() : nullptr;
    items.push_back(text ? text->text.str() : "<no text>");
  }
  EXPECT_FALSE(co_await stream.next());  // the end stays the end
  co_return items;
}

scheduler::Task<vara::Result<std::vector<std::string>>> ask(const Provider& provider, LanguageModelRequest request) {
  auto stream = co_await request_language_model(provider, std::move(request));
  if (!stream) co_return vara::Unexpected(std::move(stream).error());
  co_return co_await drain(std::move(*stream));
}

LanguageModelRequest conversation() {
  LanguageModelRequest request;
  request.model_id = SharedString("llama3:8b");
  request.system_prompt = SharedString("be brief");
  request.temperature = 1.3;
  request.top_k = 40;
  request.frequency_penalty = 0.5;
  request.output_token_limit = 10;
  request.messages = {
      UserMessage{xdb::Content::text("Hi")},
      AssistantMessage{xdb::Content::text("Hello!"), SharedString("id-1")},
      UserMessage{xdb::Content::parts({xdb::Part::text("What is this?"),
                                       xdb::Part{xdb::Part::Base64File{SharedString("iVBORw0KGgo=")}},
                                       xdb::Part::text("Answer shortly.")})},
  };
  return request;
}

std::string chat_line(std::string_view content, bool done = false) {
  return fmt::format(R"({{"model":"llama3:8b","created_at":"2024-01-01T00:00:00Z","message":{{"role":"assistant","content":"{}"}},"done":{}}})",
                     content, done ? "true" : "false") +
         "\n";
}

// The reply body cut into chunks of `size` bytes (0: one chunk).
std::vector<std::string> chunked(const std::string& body, std::size_t size) {
  if (size == 0) return {body};
  std::vector<std::string> chunks;
  for (std::size_t at = 0; at < body.size(); at += size) chunks.push_back(body.substr(at, size));
  return chunks;
}

struct OllamaFixture {
  explicit OllamaFixture(RecordedHttpClient::Handler handler, std::string api_url = "http://127.0.0.1:11434/")
      : client(std::make_shared<RecordedHttpClient>(std::move(handler))),
        provider(Provider::with_defaults(ProviderKind::Ollama, client)) {
    provider.set_api_url(SharedString(api_url));
  }
  std::shared_ptr<RecordedHttpClient> client;
  Provider provider;
};

TEST(OllamaDispatch, SendsTheWholeConversationAndStreamsTheReplyBack) {
  const std::string body = chat_line("Gr") + chat_line("\\u00fc\\u00df") + chat_line(" Gott, w\xC3\xB6rld") + chat_line("", true);
  for (std::size_t size : {0, 1, 3, 7}) {
    OllamaFixture fixture([&](const test::SentRequest&) { return test::reply(200, chunked(body, size)); });
    auto items = run_task(ask(fixture.provider, conversation()));
    ASSERT_TRUE(items) << items.error().message();
    EXPECT_EQ(*items, (std::vector<std::string>{"Gr", "\xC3\xBC\xC3\x9F", " Gott, w\xC3\xB6rld", ""})) << "chunk size " << size;

    auto sent = fixture.client->sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].method, "POST");
    EXPECT_EQ(sent[0].url, "http://127.0.0.1:11434/api/chat");  // the trailing "/" of the base is not doubled
    EXPECT_EQ(sent[0].body,
              R"({"model":"llama3:8b","messages":[{"role":"user","content":"Hi"},{"role":"assistant","content":"Hello!"},)"
              R"({"role":"user","content":"What is this?\n\nAnswer shortly."}],"stream":true,)"
              R"("options":{"temperature":1.3,"top_k":40,"repeat_penalty":0.5}})");
  }
}

TEST(OllamaDispatch, BrokenLinesAndCutConnectionsBecomeErrorItems) {
  const std::string body = chat_line("one") + "{not json\n" + R"({"error":"model ran out of memory"})" "\n" + chat_line("two");
  OllamaFixture fixture([&](const test::SentRequest&) {
    return test::reply(200, chunked(body, 5), "connection reset by peer");
  });
  auto items = run_task(ask(fixture.provider, conversation()));
  ASSERT_TRUE(items) << items.error().message();
  ASSERT_EQ(items->size(), 5u);
  EXPECT_EQ((*items)[0], "one");
  EXPECT_EQ((*items)[1].rfind("error: invalid Ollama response: ", 0), 0u) << (*items)[1];
  EXPECT_EQ((*items)[2], "error: model ran out of memory");
  EXPECT_EQ((*items)[3], "two");
  EXPECT_EQ((*items)[4], "error: connection reset by peer");
}

TEST(OllamaDispatch, ErrorStatusFailsWithTheServersText) {
  struct Case {
    std::uint16_t status;
    std::string body;
    std::string message;
  };
  for (const auto& [status, body, message] : {
           Case{404, R"({"error":"model \"llama3:8b\" not found, try pulling it first"})",
                R"(model "llama3:8b" not found, try pulling it first)"},
           Case{502, "upstream unavailable", "upstream unavailable"},
           Case{500, "", "500 Internal Server Error"},
       }) {
    OllamaFixture fixture([&](const test::SentRequest&) { return test::reply(status, chunked(body, 4)); });
    auto items = run_task(ask(fixture.provider, conversation()));
    ASSERT_FALSE(items) << status;
    EXPECT_EQ(items.error().message(), message);
  }
}

TEST(OllamaDispatch, AbsentOptionsAreLeftOutAndALinkOnlyMessageSendsEmptyText) {
  OllamaFixture fixture([&](const test::SentRequest&) { return test::reply(200, {chat_line("", true)}); },
                        "http://127.0.0.1:11434");
  LanguageModelRequest request;
  request.model_id = SharedString("m");
  request.messages = {UserMessage{xdb::Content::parts({xdb::Part::link(xdb::Link{SharedString("https://a.test"), SharedString("x")})})}};
  ASSERT_TRUE(run_task(ask(fixture.provider, std::move(request))));
  auto sent = fixture.client->sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].url, "http://127.0.0.1:11434/api/chat");
  EXPECT_EQ(sent[0].body, R"({"model":"m","messages":[{"role":"user","content":""}],"stream":true})");
}

TEST(Dispatch, ProvidersWithoutLanguageModelsFailAtOnceWithTheirName) {
  for (auto kind : {ProviderKind::Stability, ProviderKind::KlingAI, ProviderKind::Replicate}) {
    auto client = std::make_shared<RecordedHttpClient>([](const test::SentRequest&) { return RecordedReply{}; });
    auto provider = Provider::with_defaults(kind, client);
    provider.set_api_key(SharedString("key"));
    auto stream = run_task(request_language_model(provider, conversation()));
    ASSERT_FALSE(stream);
    EXPECT_EQ(stream.error().message(), provider.name().str() + " does not support stream language request");
    EXPECT_TRUE(client->sent().empty());
  }
}

}  // namespace
}  // namespace ai::language_model
