/*
 * Checks the rebuild through real observers. The fixture creates five providers, observes each one
 * so that a notified change rebuilds the model list, and logs that list's events as numbers. A
 * test edits a provider by index through `change`, then reads the outcome with `listed` or from
 * the log. Indexes follow the order of creation: 0 OpenAI, 1 Anthropic, 2 GitHub Copilot, 3 LM
 * Studio, 4 Ollama.
 */
#include "ai/xcompute_provider_models/xcompute_provider_models.h"

#include <gtest/gtest.h>

#include "ai/provider/anthropic/catalogue.h"
#include "dore/test_support/test_platform.h"

namespace ai {
namespace {

using provider::LanguageModel;
using provider::ModelEntry;
using provider::Provider;
using provider::ProviderKind;
using provider::ProviderModel;
using provider::SharedString;

class ProviderModelsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (ProviderKind kind : {ProviderKind::OpenAI, ProviderKind::Anthropic, ProviderKind::GithubCopilot,
                              ProviderKind::LMStudio, ProviderKind::Ollama}) {
      auto entity = dore::vec_push(app, providers, Provider::with_defaults(kind, nullptr));
      subscriptions.push_back(app.observe(
          entity, [this](dore::Entity<Provider>, dore::App& a) { xcompute_provider_models(a, models, providers); }));
    }
    events = app.subscribe<dore::VecEntityEvent<ProviderModel>>(
        models, [this](dore::Entity<dore::VecEntity<ProviderModel>>, const dore::VecEntityEvent<ProviderModel>& event,
                       dore::App&) {
          // A reset is logged as -1, which no insertion index can equal, so one vector shows both
          // the kinds of event and their order.
          if (std::holds_alternative<dore::VecEntityEvent<ProviderModel>::Reset>(event.change)) {
            log.push_back(-1);
          } else {
            log.push_back(
                static_cast<int>(std::get<dore::VecEntityEvent<ProviderModel>::Inserted>(event.change).index));
          }
        });
    app.flush_effects();
  }

  dore::Entity<Provider> provider(std::size_t index) { return app.read(providers).items[index]; }
  // Notifies whatever `edit` does, so even an empty edit triggers a rebuild. The tests read the
  // list right after this returns and rely on the rebuild having run by then.
  void change(std::size_t index, std::function<void(Provider&)> edit) {
    app.enter([&](dore::App& a) {
      a.update(provider(index), [&](Provider& p, dore::Context<Provider>& cx) {
        edit(p);
        cx.notify();
      });
    });
  }
  // The pointers refer to entities of the latest rebuild, so the tests call this after their last
  // change.
  std::vector<const ProviderModel*> listed() {
    std::vector<const ProviderModel*> values;
    for (const auto& entity : app.read(models).items) values.push_back(&app.read(entity));
    return values;
  }

  // Declaration order matters here: the app is constructed from the platform, and both lists are
  // created in the app.
  std::shared_ptr<dore::test::TestPlatform> platform = std::make_shared<dore::test::TestPlatform>();
  dore::App app{platform};
  ProviderList providers = dore::new_vec_entity<Provider>(app);
  ProviderModelList models = dore::new_vec_entity<ProviderModel>(app);
  std::vector<dore::Subscription> subscriptions;
  dore::Subscription events;
  std::vector<int> log;
};

TEST_F(ProviderModelsTest, ProvidersWithoutKeysListTheirPlaceholdersDisabled) {
  change(0, [](Provider&) {});
  auto list = listed();
  ASSERT_EQ(list.size(), 5u);
  EXPECT_EQ(list[0]->model.id(), "open-ai");
  EXPECT_FALSE(list[0]->model.is_enabled());
  EXPECT_EQ(list[0]->model.description(), SharedString("Provide your OpenAI API key in settings to continue"));
  EXPECT_EQ(list[2]->model.description(), SharedString("Provide your GitHub Copilot API key in settings to continue"));
  EXPECT_EQ(list[3]->model.id(), "lm-studio");
  EXPECT_FALSE(list[3]->model.is_enabled());
  EXPECT_EQ(list[3]->model.description(), SharedString("Run your local LM Studio to retrieve models."));
  // Exactly one rebuild: the reset, then one placeholder per provider at indexes 0 to 4. A second
  // rebuild would append another -1 and its insertions.
  EXPECT_EQ(log, (std::vector<int>{-1, 0, 1, 2, 3, 4}));
}

TEST_F(ProviderModelsTest, AWhiteSpaceKeyKeepsThePlaceholdersOwnHint) {
  change(0, [](Provider& p) { p.set_api_key(SharedString("  ")); });
  auto list = listed();
  EXPECT_EQ(list[0]->model.description(), SharedString("Provide your OpenAI API key in settings to retrieve models."));
  EXPECT_FALSE(list[0]->model.is_enabled());
}

TEST_F(ProviderModelsTest, KeyedAndFetchedModelsAreEnabledExceptPlaceholderIds) {
  change(1, [](Provider& p) { p.set_api_key(SharedString("sk-ant")); });
  auto local = [](std::string_view id) {
    LanguageModel model;
    model.id = SharedString(id);
    model.name = SharedString(id);
    return ModelEntry(model);
  };
  // The second id equals Ollama's placeholder id, so that entry must stay disabled even though it
  // arrives in a model list beside a usable one.
  change(4, [&](Provider& p) { p.set_models(std::vector<ModelEntry>{local("llama3"), local("ollama")}); });
  auto list = listed();
  // OpenAI, GitHub Copilot and LM Studio give one placeholder each (3), Anthropic its whole
  // catalogue, and Ollama the two entries set above. Ollama is the last provider, so its entries
  // are the last two of the list.
  ASSERT_EQ(list.size(), 3u + provider::anthropic::catalogue().size() + 2u);
  EXPECT_EQ(list[1]->model.id(), "claude-opus-4-6");
  EXPECT_TRUE(list[1]->model.is_enabled());
  EXPECT_EQ(list[1]->provider.api_key(), SharedString("sk-ant")) << "each record carries a clone of its provider";
  const ProviderModel* llama = list[list.size() - 2];
  const ProviderModel* named_like_provider = list.back();
  EXPECT_TRUE(llama->model.is_enabled());
  EXPECT_FALSE(named_like_provider->model.is_enabled());
  // The entries stored in the provider keep their catalogue values.
  EXPECT_FALSE(app.read(provider(1)).models().front().is_enabled());
}

TEST_F(ProviderModelsTest, EveryRebuildReplacesTheEntities) {
  change(0, [](Provider&) {});
  // Holding this handle keeps the replaced record readable after the list has dropped it.
  auto before = app.read(models).items.front();
  change(0, [](Provider& p) { p.set_api_url(SharedString("https://proxy.example.test")); });
  auto after = app.read(models).items.front();
  EXPECT_NE(before.entity_id(), after.entity_id());
  EXPECT_EQ(app.read(before).provider.api_url(), SharedString("https://api.openai.com"))
      << "old holders keep their values";
  EXPECT_EQ(app.read(after).provider.api_url(), SharedString("https://proxy.example.test"));
}

}  // namespace
}  // namespace ai
