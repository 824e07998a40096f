/*
 * Runs the model-list requests over real HTTP against a loopback server that serves canned
 * replies. The first tests pin how each server's records become entries, the next ones how a bad
 * reply or an unsupported provider kind fails. The last test drives a refresh through the
 * application's entities, from the fetched list to the models a user can select. Each test sets up
 * its own servers, so no replies or recorded requests carry over between tests.
 */
#include "ai/provider/model_list/request_models.h"

#include <gtest/gtest.h>

#include "ai/provider/provider.h"
#include "ai/test_support/loopback.h"
#include "ai/test_support/run_task.h"
#include "ai/xcompute_provider_models/xcompute_provider_models.h"
#include "dore/test_support/test_platform.h"

namespace ai::provider::model_list {
namespace {

using test::LoopbackServer;
using test::Reply;
using test::run_task;

// The suffix goes into the base URL, so "/" yields a provider whose API URL ends in a slash.
Provider provider_at(ProviderKind kind, const LoopbackServer& server, std::string suffix = "") {
  auto provider = Provider::with_defaults(kind, test::real_http_client());
  provider.set_api_url(SharedString(server.url(suffix)));
  return provider;
}

// The state argument is a raw JSON fragment with its own trailing comma, not a value: passing ""
// removes the key and still leaves valid JSON. The doubled braces are fmt's escape for literal
// ones.
std::string lm_studio_model(std::string_view id, std::string_view object, std::string_view type,
                            std::string_view state = R"("state":"not-loaded",)") {
  return fmt::format(R"({{"id":"{}","object":"{}","type":"{}","publisher":"p","arch":"qwen3",)"
                     R"("compatibility_type":"gguf","quantization":"Q4_K_M",{}"max_context_length":32768}})",
                     id, object, type, state);
}

std::vector<std::string> ids(const std::vector<ModelEntry>& entries) {
  std::vector<std::string> out;
  for (const auto& entry : entries) out.push_back(entry.id().str());
  return out;
}

TEST(LMStudioModels, ChatModelsBecomeEnabledTextEntriesInReplyOrder) {
  LoopbackServer server;
  // Four of the six records survive: "text-embedding-nomic" is dropped for its type and "odd" for
  // its object. The 120b model is there to show that reasoning hangs on "gpt-oss-20b" and not on
  // the shared "gpt-oss".
  const std::string body = R"({"object":"list","data":[)" + lm_studio_model("qwen/qwen3-8b", "model", "llm") + "," +
                           lm_studio_model("text-embedding-nomic", "model", "embeddings") + "," +
                           lm_studio_model("openai/gpt-oss-20b", "model", "llm") + "," +
                           lm_studio_model("openai/gpt-oss-120b", "model", "llm") + "," +
                           lm_studio_model("google/gemma-3-4b", "model", "vlm") + "," +
                           lm_studio_model("odd", "adapter", "llm") + "]}";
  server.reply("/api/v0/models", test::streamed(test::split(body, 50)));
  // A base URL ending in "/" is joined without a second one.
  auto entries = run_task(request_models(provider_at(ProviderKind::LMStudio, server, "/")));
  ASSERT_TRUE(entries) << entries.error().message();
  EXPECT_EQ(ids(*entries), (std::vector<std::string>{"qwen/qwen3-8b", "openai/gpt-oss-20b", "openai/gpt-oss-120b",
                                                     "google/gemma-3-4b"}));
  for (const auto& entry : *entries) {
    ASSERT_TRUE(entry.language());
    EXPECT_EQ(entry.name(), entry.id());
    EXPECT_TRUE(entry.is_enabled());
    EXPECT_EQ(entry.input_modalities(), std::vector<Modality>{Modality::Text}) << "also for a vlm";
    EXPECT_EQ(entry.language()->is_reasoning_supported, entry.id() == "openai/gpt-oss-20b") << entry.id().view();
  }
  auto received = server.requests();
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].method, "GET");
  EXPECT_EQ(received[0].target, "/api/v0/models");
  EXPECT_EQ(test::header(received[0], "Accept"), "application/json");
  EXPECT_EQ(test::header(received[0], "Authorization"), "<none>");
}

TEST(OpenRouterModels, ModelsAreNamedByTheirTitleAndSortedByIt) {
  LoopbackServer server;
  // The display name is what follows the last colon, trimmed: "A: B: Alpha Two" gives "Alpha Two",
  // "Other: Alpha " gives "Alpha", "Trailing:" gives the empty name, and "Plain" stays whole. The
  // records also show that "context_length" and "architecture" may be null or left out.
  server.reply("/api/v1/models", Reply::text(R"({"data":[)"
                                             R"({"id":"z-ai/glm-4.6","name":"Z.AI: Zeta","created":1,"description":"",)"
                                             R"("context_length":202752,"supported_parameters":["tools"],)"
                                             R"("architecture":{"input_modalities":["text"],"tokenizer":"Other"}},)"
                                             R"({"id":"a/lower","name":"Vendor: alpha","created":2,"description":"d"},)"
                                             R"({"id":"b/alpha","name":"Other: Alpha ","created":3,"description":"d",)"
                                             R"("context_length":null,"architecture":null},)"
                                             R"({"id":"c/two","name":"A: B: Alpha Two","created":4,"description":"d"},)"
                                             R"({"id":"d/none","name":"Plain","created":5,"description":"d"},)"
                                             R"({"id":"e/empty","name":"Trailing:","created":6,"description":"d"}]})"));
  auto entries = run_task(request_models(provider_at(ProviderKind::OpenRouter, server)));
  ASSERT_TRUE(entries) << entries.error().message();
  std::vector<std::string> names;
  for (const auto& entry : *entries) names.push_back(entry.name().str());
  // The order is bytewise: the empty name leads, "Alpha" precedes "Alpha Two" as its prefix, and
  // "alpha" ends the list because lower-case letters follow capitals.
  EXPECT_EQ(names, (std::vector<std::string>{"", "Alpha", "Alpha Two", "Plain", "Zeta", "alpha"}));
  EXPECT_EQ(ids(*entries),
            (std::vector<std::string>{"e/empty", "b/alpha", "c/two", "d/none", "z-ai/glm-4.6", "a/lower"}));
  const auto* zeta = (*entries)[4].language();
  ASSERT_TRUE(zeta);
  EXPECT_EQ(zeta->max_token_count, 0u) << "the context length is not used";
  // The reply's "input_modalities" of ["text"] is not carried over, and the entry starts disabled,
  // unlike those of LM Studio.
  EXPECT_TRUE(zeta->input_modalities.empty());
  EXPECT_FALSE(zeta->is_enabled);
  EXPECT_EQ(test::header(server.requests().at(0), "Authorization"), "<none>");
}

// Failures come in two shapes. Those of the fetch (error status, invalid UTF-8, too long a body)
// are a single message without a cause, and the last two of them do not name the provider. Those
// of the JSON reader appear as a cause beneath the provider's prefix.
TEST(ModelLists, AFailedOrMalformedListFailsWhole) {
  struct Case {
    ProviderKind kind;
    Reply reply;
    std::string message;
    std::string cause_start;  // of the first cause; empty: no cause
  };
  // Index 0 is LM Studio's path and index 1 serves every other kind in the table, so a case for a
  // third kind would need its own path.
  const std::string path_of_kind[] = {"/api/v0/models", "/api/v1/models"};
  // Null is judged key by key: it fails the list for "description" and "supported_parameters",
  // though "context_length" accepts it. The oversized body is valid JSON, an empty array holding
  // 64 * 1048576 + 1 = 67108865 blanks, so its length alone makes it fail.
  const std::vector<Case> cases = {
      {ProviderKind::OpenRouter, Reply::text("overloaded", 500),
       "OpenRouter request models error: 500 Internal Server Error overloaded", ""},
      {ProviderKind::LMStudio, Reply::text(R"({"error":"no"})", 429),
       R"(LM Studio request models error: 429 Too Many Requests {"error":"no"})", ""},
      {ProviderKind::OpenRouter, Reply::text("{}", 599),
       "OpenRouter request models error: 599 <unknown status code> {}", ""},
      {ProviderKind::OpenRouter, Reply::text(R"({"models":[]})"), "OpenRouter request models error",
       "missing field `data`"},
      {ProviderKind::OpenRouter, Reply::text(R"({"data":[{"id":"a","name":"A","created":1,"description":null}]})"),
       "OpenRouter request models error", "invalid type: null"},
      {ProviderKind::OpenRouter,
       Reply::text(R"({"data":[{"id":"a","name":"A","created":1,"description":"","supported_parameters":null}]})"),
       "OpenRouter request models error", "invalid type: null"},
      {ProviderKind::OpenRouter,
       Reply::text(R"({"data":[{"id":"a","name":"A","created":1,"description":"","context_length":-1}]})"),
       "OpenRouter request models error", "invalid value: integer `-1`"},
      {ProviderKind::LMStudio, Reply::text(R"({"data":[)" + lm_studio_model("a", "model", "llm", "") + "]}"),
       "LM Studio request models error", "missing field `state`"},
      {ProviderKind::LMStudio, Reply::text("{\"data\":[]}\xff"), "stream did not contain valid UTF-8", ""},
      // However much a server sends, no more than 64 MiB of it is held.
      {ProviderKind::OpenRouter, Reply::text(R"({"data":[)" + std::string((std::size_t{64} << 20) + 1, ' ') + "]}"),
       "the body is longer than 64 MiB", ""},
  };
  for (const auto& [kind, reply, message, cause_start] : cases) {
    // A new server for each case keeps one case's reply from answering the next.
    LoopbackServer server;
    server.reply(kind == ProviderKind::LMStudio ? path_of_kind[0] : path_of_kind[1], reply);
    auto entries = run_task(request_models(provider_at(kind, server)));
    ASSERT_FALSE(entries) << message;
    EXPECT_EQ(entries.error().message(), message);
    if (cause_start.empty()) {
      EXPECT_TRUE(entries.error().causes().empty()) << entries.error().chain();
    } else {
      ASSERT_FALSE(entries.error().causes().empty());
      // rfind with position 0 is a starts-with test, so whatever the reader adds after the
      // expected text is not compared.
      EXPECT_EQ(entries.error().causes()[0].rfind(cause_start, 0), 0u) << entries.error().chain();
    }
  }
  // An empty list, or one of embedding models only, is a list.
  LoopbackServer server;
  server.reply("/api/v0/models",
               Reply::text(R"({"data":[)" + lm_studio_model("nomic-embed", "model", "embeddings") + "]}"));
  auto entries = run_task(request_models(provider_at(ProviderKind::LMStudio, server)));
  ASSERT_TRUE(entries) << entries.error().message();
  EXPECT_TRUE(entries->empty());
}

TEST(ModelLists, ProvidersWithBuiltInListsHaveNothingToRequest) {
  LoopbackServer server;
  // No reply is registered, since this kind is refused before a request is made.
  auto entries = run_task(request_models(provider_at(ProviderKind::XAI, server)));
  ASSERT_FALSE(entries);
  EXPECT_EQ(entries.error().message(), "xAI has no model list to request");
}

// The refresh as the application runs it: the fetched list replaces the provider's entries, and
// the provider models follow the notification.
TEST(ModelLists, AFetchedListRefreshesTheSelectableModels) {
  auto platform = std::make_shared<dore::test::TestPlatform>();
  dore::App app{platform};
  auto providers = dore::new_vec_entity<Provider>(app);
  auto models = dore::new_vec_entity<ProviderModel>(app);
  LoopbackServer server;
  auto lm_studio = dore::vec_push(app, providers, provider_at(ProviderKind::LMStudio, server));
  // Nothing else in this test recomputes the models, so an update without a notification would
  // leave the old list in place and fail the checks below.
  auto observed = app.observe(
      lm_studio, [&](dore::Entity<Provider>, dore::App& a) { xcompute_provider_models(a, models, providers); });
  // Reads the entities anew on each call, so the result reflects the latest update.
  auto listed = [&] {
    std::vector<std::pair<std::string, bool>> out;
    for (const auto& entity : app.read(models).items)
      out.emplace_back(app.read(entity).model.id().str(), app.read(entity).model.is_enabled());
    return out;
  };
  // Notifies without changing the provider, so the observer computes the list from the default
  // entries: one disabled model, "lm-studio".
  app.enter([&](dore::App& a) { a.update(lm_studio, [](Provider&, dore::Context<Provider>& cx) { cx.notify(); }); });
  EXPECT_EQ(listed(), (std::vector<std::pair<std::string, bool>>{{"lm-studio", false}})) << "the placeholder";

  // The second round serves a subset of the first, so a refresh that merged lists instead of
  // replacing them would still show "qwen/qwen3-8b" and fail.
  for (const auto& served : {std::vector<std::string>{"qwen/qwen3-8b", "google/gemma-3-4b"},
                             std::vector<std::string>{"google/gemma-3-4b"}}) {
    std::string body = R"({"data":[)";
    // The body ends in "[" only before the first record, as each record ends in "}", so commas
    // fall between records and none leads.
    for (const auto& id : served) body += (body.back() == '[' ? "" : ",") + lm_studio_model(id, "model", "llm");
    server.reply("/api/v0/models", Reply::text(body + "]}"));
    // The request refers to a temporary clone, which lives until the end of this statement and so
    // outlasts the task that run_task carries to its result.
    auto fetched = run_task(request_models(app.read(lm_studio).clone()));
    ASSERT_TRUE(fetched) << fetched.error().message();
    app.enter([&](dore::App& a) {
      a.update(lm_studio, [&](Provider& p, dore::Context<Provider>& cx) {
        // The observer works from the entries the provider holds, so the new list is stored before
        // the notification goes out.
        p.set_models(std::move(*fetched));
        cx.notify();
      });
    });
    std::vector<std::pair<std::string, bool>> expected;
    for (const auto& id : served) expected.emplace_back(id, true);
    EXPECT_EQ(listed(), expected) << "models gone from the server are gone from the list";
  }
}

}  // namespace
}  // namespace ai::provider::model_list
