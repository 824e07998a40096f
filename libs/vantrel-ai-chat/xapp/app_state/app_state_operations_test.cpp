/*
 * Runs the refresh loop against a local HTTP server with a test clock, so an hour passes at once
 * while requests and replies are real. Each test sets a reply, starts the loop, moves the clock
 * past a wait and then pumps the dispatcher until the effect shows. The server's list of requests
 * proves when the loop asked and that it stopped asking after a failure.
 */
#include "vantrel-ai-chat/xapp/app_state/app_state_operations.h"

#include <gtest/gtest.h>

#include "dore/test_support/pump_until.h"
#include "dore/test_support/test_platform.h"
#include "http-client-default/http_client_default/default_http_client.h"
#include "http-client/test_support/loopback_server.h"
#include "xdb/test_support/temp_dir.h"
#include "xruntime-app/async_runtime/async_runtime.h"

namespace vantrel_ai_chat::xapp {
namespace {

using http_client::test::LoopbackServer;
using http_client::test::Reply;
using namespace std::chrono_literals;

const std::string kTags = R"({"models":[{"name":"qwen3:4b","model":"qwen3:4b"},)"
                          R"({"name":"llama3.2:latest","model":"llama3.2:latest"}]})";

// The application state of a test App whose runtime and HTTP client are real; the test
// dispatcher's clock moves only when the test moves it.
class ModelRefreshTest : public ::testing::Test {
 protected:
  ModelRefreshTest() : platform(std::make_shared<dore::test::TestPlatform>()), app(dore::App::create(platform)) {
    xruntime_app::init(*app);
    auto client =
        std::make_shared<http_client_default::DefaultHttpClient>(http_client_default::DefaultHttpClient::Options{
            "Vantrel-Test/1.0", 10s, [](std::string_view) -> std::optional<std::string> { return {}; }});
    app->enter([&](dore::App& a) {
      state = app::new_app_state(a, client, app::AppState::Options{dir.path() / "app_config.json", std::nullopt});
      // Both providers are pointed at the loopback server, so their requests stay on this machine
      // and are told apart by path.
      for (const auto& provider : {ollama(), open_router()}) {
        a.update(provider,
                 [&](ai::provider::Provider& p, auto&) { p.set_api_url(vara::SharedString(server.url(""))); });
      }
    });
  }
  // This body runs before any member is destroyed, so the app shuts down while the server, the
  // platform and the folder still exist.
  ~ModelRefreshTest() override { app->shutdown(); }

  app::ProviderEntity ollama() { return state->read(*app).ollama_provider_entity; }
  app::ProviderEntity open_router() { return state->read(*app).open_router_provider_entity; }
  std::vector<std::string> model_ids() {
    std::vector<std::string> out;
    for (const auto& entry : ollama().read(*app).models()) out.push_back(entry.id().str());
    return out;
  }
  // Replies come over a real connection, so moving the clock is not enough to see them; the
  // dispatcher has to be pumped until the condition holds.
  template <typename Done>
  bool pump_until(Done done) {
    return dore::test::pump_until(platform->dispatcher(), done);
  }
  // Waits until the refresh loop has ended, and gives its result.
  vara::Result<void> ended(std::optional<scheduler::Task<vara::Result<void>>>& loop) {
    EXPECT_TRUE(pump_until([&] { return loop->is_ready(); }));
    // This moves the result out of the task, so it can be asked for once per loop.
    return std::move(*loop).take_ready();
  }
  // Moves the clock by `by` and lets whatever it woke run.
  void wait(std::chrono::milliseconds by) {
    platform->dispatcher().advance_clock(by);
    platform->dispatcher().run_until_parked();
  }

  ::xdb::test::TempDir dir;
  // Members are destroyed in reverse order, so the server, declared before the app, outlives it.
  LoopbackServer server;
  std::shared_ptr<dore::test::TestPlatform> platform;
  std::shared_ptr<dore::App> app;
  std::optional<dore::Entity<app::AppState>> state;
};

TEST_F(ModelRefreshTest, TheListIsRefreshedHourlyUntilARequestFails) {
  server.reply("/api/tags", Reply::text(kTags));
  std::optional<scheduler::Task<vara::Result<void>>> loop;
  // The task is created inside the callback but needed after it, hence the optional that is filled
  // there.
  app->enter([&](dore::App& a) { loop.emplace(schedule_update_models(a, ollama())); });
  wait(999ms);
  EXPECT_TRUE(server.requests().empty());  // nothing before the first second
  // The clock now stands at 1.999 seconds, past the first wait of 1 second.
  wait(1s);
  ASSERT_TRUE(pump_until([&] { return model_ids().size() == 2; }));
  EXPECT_EQ(model_ids(), (std::vector<std::string>{"qwen3:4b", "llama3.2:latest"}));
  EXPECT_EQ(server.requests().size(), 1u);

  // An hour after the last the whole list is replaced.
  server.reply("/api/tags", Reply::text(R"({"models":[{"name":"phi4:14b","model":"phi4:14b"}]})"));
  // The second wait began at 1.999 seconds and ends at 3601.999. This step stops at 3600.999, one
  // second short, and the next one lands exactly on the end.
  wait(3599s);
  EXPECT_EQ(server.requests().size(), 1u);
  wait(1s);
  ASSERT_TRUE(pump_until([&] { return model_ids() == std::vector<std::string>{"phi4:14b"}; }));

  // A failure ends the loop with the provider's name and keeps the entries it had.
  server.reply("/api/tags", Reply::text(R"({"error":"busy"})", 503));
  wait(3600s);
  auto result = ended(loop);
  ASSERT_FALSE(result);
  // The error chain is searched and not compared whole, because the cause from the request itself
  // is also part of it.
  EXPECT_NE(result.error().chain().find("Failed to request models, provider_name=Ollama"), std::string::npos)
      << result.error().chain();
  EXPECT_EQ(model_ids(), std::vector<std::string>{"phi4:14b"});
  auto asked = server.requests().size();
  // Two hours and two seconds would be enough for a loop still running to ask again.
  wait(7202s);
  EXPECT_EQ(server.requests().size(), asked);
}

TEST_F(ModelRefreshTest, ARefusedOpenRouterListEndsItsLoopWithTheStatus) {
  server.reply("/api/v1/models", Reply::text(R"({"error":{"message":"slow down"}})", 429));
  std::optional<scheduler::Task<vara::Result<void>>> loop;
  app->enter([&](dore::App& a) { loop.emplace(schedule_update_models(a, open_router())); });
  // Exactly one second is enough, since a timer is due when the clock reaches its end.
  wait(1s);
  auto result = ended(loop);
  ASSERT_FALSE(result);
  auto chain = result.error().chain();
  EXPECT_NE(chain.find("Failed to request models, provider_name=OpenRouter"), std::string::npos) << chain;
  // The loop's message wraps the request's own error, so the HTTP status must still be found in
  // the chain.
  EXPECT_NE(chain.find("OpenRouter request models error: 429"), std::string::npos) << chain;
  EXPECT_EQ(server.requests().at(0).target, "/api/v1/models");
}

}  // namespace
}  // namespace vantrel_ai_chat::xapp
