// The provider forms' Save and Reset over the application state: the real configuration file, the
// real credential layer (the test platform's store), the program's HTTP client against loopback
// servers standing in for LM Studio and Ollama, and the status timers on the virtual clock.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "vantrel-ai-chat/vid_irid/test_support/engine_fixture.h"
#include "vantrel-ui/xkeychain/api_key.h"
#include "vantrel-ui/xsettings/ai_provider_list_section/provider_form/provider_form.h"
#include "vantrel-ui/xsettings/ai_provider_list_section/provider_form/xcomponents/ok_button.h"
#include "vantrel-ui/xsettings/ai_provider_list_section/provider_form/xcomponents/reset_button.h"
#include "xkeychain/keychain/keychain.h"

namespace vantrel_ai_chat::xsettings {
namespace {

namespace form = vantrel_ui::xsettings::ai_provider_list_section::provider_form;
using ai::provider::Provider;
using ai::provider::ProviderKind;
using form::AsyncStatus;
using form::ProviderFormRenderer;
using vid_irid::test::Chunk;
using vid_irid::test::Gate;
using vid_irid::test::LoopbackServer;
using vid_irid::test::Reply;
using namespace std::chrono_literals;

// What the Linux store answers when no Secret Service runs on the session bus.
constexpr std::string_view kNoSecretService =
    "No Secret Service is available: The name org.freedesktop.secrets was not provided by any .service files";

const std::string kTags = R"({"models":[{"name":"qwen3:4b","model":"qwen3:4b"},)"
                          R"({"name":"llama3.2:latest","model":"llama3.2:latest"}]})";

// Steps that act on the App run inside enter; the helpers then read the entities from outside.
// Credentials and timers run on the platform's dispatcher, which the tests drive by hand, while
// pump_until waits for work such as HTTP.
class ProviderFormTest : public vid_irid::test::EngineTest {
 protected:
  // Registers the credential layer with this App. After restart() the same call is needed again in
  // the tests that go on to save or reset a key.
  ProviderFormTest() { ::xkeychain::init(*app); }

  // Look the provider up again after restart(); a handle from before belongs to the old App.
  app::ProviderEntity provider(ProviderKind kind) {
    for (const auto& p : app_state->read(*app).provider_vec_entity.read(*app).items) {
      if (p.read(*app).kind() == kind) return p;
    }
    ADD_FAILURE() << "no provider";
    std::abort();
  }
  // A new form on each call, with drafts and status of its own, over the shared provider entity.
  dore::Entity<ProviderFormRenderer> form_of(const app::ProviderEntity& p) {
    std::optional<dore::Entity<ProviderFormRenderer>> made;
    app->enter([&](dore::App& a) { made = form::new_provider_form_renderer(a, {0, p, true}); });
    return *made;
  }
  void type_url(const dore::Entity<ProviderFormRenderer>& r, std::string text) {
    app->enter([&](dore::App& a) { form::set_draft_api_url(a, r, vara::SharedString(text)); });
  }
  void type_key(const dore::Entity<ProviderFormRenderer>& r, std::string text) {
    app->enter([&](dore::App& a) { form::set_draft_api_key(a, r, vara::SharedString(text)); });
  }
  void save(const dore::Entity<ProviderFormRenderer>& r) {
    app->enter([&](dore::App& a) { form::ok_button::on_click(a, r, r.read(a).provider_entity); });
  }
  void reset(const dore::Entity<ProviderFormRenderer>& r) {
    app->enter([&](dore::App& a) { form::reset_button::on_click(a, r, r.read(a).provider_entity); });
  }
  AsyncStatus status(const dore::Entity<ProviderFormRenderer>& r) { return r.read(*app).status; }
  // Waits for the Save's outcome (the status leaves Awaiting).
  AsyncStatus outcome(const dore::Entity<ProviderFormRenderer>& r) {
    // Call it directly after save(): a status that is not Awaiting is returned as it stands, even
    // one left from an earlier Save.
    EXPECT_TRUE(pump_until([&] { return status(r) != AsyncStatus::awaiting(); }));
    return status(r);
  }
  // A file that cannot be opened gives an empty text.
  std::string config_text() {
    std::ifstream in(root / "config" / "app_config.json");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // Reads the store itself and not the provider's copy of the key. Entries are named by the
  // provider's URL plus a fixed suffix, and a missing entry gives nullopt without failing the
  // test.
  std::optional<std::string> stored_key(std::string_view url) {
    auto task = app->foreground_executor().spawn(platform->read_credentials(std::string(url) + "#vantrel-ai-chat"));
    platform->dispatcher().run_until_parked();
    auto entry = std::move(task).take_ready();
    EXPECT_TRUE(entry);
    if (!entry || !*entry) return std::nullopt;
    return std::string((*entry)->password.begin(), (*entry)->password.end());
  }
  // Models of the whole picker, not of one provider, so the tests search it instead of comparing
  // it.
  std::vector<std::string> picker_ids() {
    std::vector<std::string> ids;
    for (const auto& entry : app_state->read(*app).provider_model_vec_entity.read(*app).items) {
      ids.push_back(entry.read(*app).model.id().str());
    }
    return ids;
  }
};

// The first flag stands for the URL field, the second for the key field; of the kinds checked
// here, only Amazon Bedrock has both.
TEST_F(ProviderFormTest, FormsHaveTheFieldsOfTheirKind) {
  using form::ProviderFormFields;
  EXPECT_EQ(form::form_fields(ProviderKind::LMStudio), (ProviderFormFields{true, false}));
  EXPECT_EQ(form::form_fields(ProviderKind::Ollama), (ProviderFormFields{true, false}));
  EXPECT_EQ(form::form_fields(ProviderKind::AmazonBedrock), (ProviderFormFields{true, true}));
  EXPECT_EQ(form::form_fields(ProviderKind::OpenAI), (ProviderFormFields{false, true}));
  EXPECT_EQ(form::form_fields(ProviderKind::GithubCopilot), (ProviderFormFields{false, true}));
}

// No pumping here: with nothing to save the status is Ready as soon as the click returns, and the
// buttons stay usable.
TEST_F(ProviderFormTest, ASaveWithNothingEditedChangesNothing) {
  auto r = form_of(provider(ProviderKind::OpenAI));
  save(r);
  EXPECT_EQ(status(r), AsyncStatus::ready());
  EXPECT_FALSE(r.read(*app).are_buttons_disabled());
  // A typed URL means nothing to a form without a URL field.
  type_url(r, "http://127.0.0.1:1");
  save(r);
  EXPECT_EQ(status(r), AsyncStatus::ready());
}

TEST_F(ProviderFormTest, AnInvalidUrlKeepsTheProvidersUrlAndNamesTheReason) {
  auto ollama = provider(ProviderKind::Ollama);
  auto before = ollama.read(*app).api_url();
  // These fail in different ways: another scheme, no host, blank text, or a host name before a
  // colon, which URL syntax reads as the scheme.
  for (std::string bad : {"ftp://x", "http://", "", "   ", "localhost:11434", "not a url"}) {
    SCOPED_TRACE(bad);
    // A new form for each text, so no draft or running timer carries over from the one before.
    auto r = form_of(ollama);
    type_url(r, bad);
    save(r);
    EXPECT_TRUE(r.read(*app).are_buttons_disabled());
    auto shown = outcome(r);
    auto* error = std::get_if<AsyncStatus::Errored>(&shown.value);
    ASSERT_NE(error, nullptr);
    // Only the opening is fixed; the reason after it depends on the text.
    EXPECT_TRUE(error->message.view().starts_with("API base should be a valid URL: ")) << error->message.view();
    EXPECT_EQ(ollama.read(*app).api_url(), before);
    // An outcome is shown for three seconds and then gives way to Ready; the clock is virtual, so
    // nothing really waits.
    platform->dispatcher().advance_clock(3s);
    EXPECT_EQ(status(r), AsyncStatus::ready());
  }
  EXPECT_EQ(config_text().find("ollama_api_url"), std::string::npos);
}

TEST_F(ProviderFormTest, AServerDownKeepsTheUrlButShowsTheTransportError) {
  std::string url;
  {
    // Lives only in this block, which leaves an address that is well formed but has no server
    // behind it by the time of the Save.
    LoopbackServer gone;
    url = gone.url("");
  }
  auto ollama = provider(ProviderKind::Ollama);
  auto r = form_of(ollama);
  type_url(r, url);
  save(r);
  auto shown = outcome(r);
  auto* error = std::get_if<AsyncStatus::Errored>(&shown.value);
  ASSERT_NE(error, nullptr);
  EXPECT_NE(error->message.view(), "Unexpected error");
  EXPECT_FALSE(error->message.view().empty());
  // The URL is kept because it is valid; only the model request that follows it failed.
  EXPECT_EQ(ollama.read(*app).api_url(), vara::SharedString(url));
  EXPECT_NE(config_text().find(url), std::string::npos);
  platform->dispatcher().advance_clock(3s);
  EXPECT_EQ(status(r), AsyncStatus::ready());
  // A failed request leaves the list unset, which differs from a list with no models.
  EXPECT_FALSE(ollama.read(*app).config().models.has_value());
}

TEST_F(ProviderFormTest, AServerUpGivesItsModelsToThePickerAndTheUrlSurvivesARestart) {
  LoopbackServer server;
  server.reply("/api/tags", Reply::text(kTags));
  auto r = form_of(provider(ProviderKind::Ollama));
  type_url(r, server.url(""));
  save(r);
  EXPECT_EQ(outcome(r), AsyncStatus::succeeded());
  platform->dispatcher().advance_clock(3s);
  EXPECT_EQ(status(r), AsyncStatus::ready());
  auto ids = picker_ids();
  EXPECT_NE(std::find(ids.begin(), ids.end(), "qwen3:4b"), ids.end());
  EXPECT_NE(std::find(ids.begin(), ids.end(), "llama3.2:latest"), ids.end());

  restart();
  // The provider is looked up in the new App, so the URL can only have come from what was stored.
  EXPECT_EQ(provider(ProviderKind::Ollama).read(*app).api_url(), vara::SharedString(server.url("")));
}

// On the virtual clock the first Save succeeds at 0 s and its timer is due at 3 s. The second Save
// starts at 2 s and is still waiting at 4 s, so the first timer must have passed without effect.
// The gate then opens, and the second outcome stays until 7 s.
TEST_F(ProviderFormTest, OnlyTheLatestSavesTimerReturnsTheStatusToReady) {
  LoopbackServer quick;
  quick.reply("/api/tags", Reply::text(kTags));
  LoopbackServer slow;
  auto gate = std::make_shared<Gate>();
  // The body is held back until the gate opens, which keeps the second Save in Awaiting for as
  // long as the test needs.
  slow.reply("/api/tags", Reply::stream({Chunk(kTags, gate)}));
  auto r = form_of(provider(ProviderKind::Ollama));

  type_url(r, quick.url(""));
  save(r);
  EXPECT_EQ(outcome(r), AsyncStatus::succeeded());
  platform->dispatcher().advance_clock(2s);
  type_url(r, slow.url(""));
  save(r);
  EXPECT_EQ(status(r), AsyncStatus::awaiting());
  // The first Save's three seconds end while the second still waits for its server.
  platform->dispatcher().advance_clock(2s);
  EXPECT_EQ(status(r), AsyncStatus::awaiting());
  EXPECT_TRUE(r.read(*app).are_buttons_disabled());
  gate->open();
  EXPECT_EQ(outcome(r), AsyncStatus::succeeded());
  platform->dispatcher().advance_clock(3s);
  EXPECT_EQ(status(r), AsyncStatus::ready());
}

TEST_F(ProviderFormTest, AKeyIsStoredUnderTheUrlAndAnEmptyKeyDeletesIt) {
  auto open_ai = provider(ProviderKind::OpenAI);
  auto r = form_of(open_ai);
  type_key(r, "sk-live");
  save(r);
  EXPECT_EQ(outcome(r), AsyncStatus::succeeded());
  // OpenAI's form has no URL field, so the key goes under the provider's default URL.
  EXPECT_EQ(stored_key("https://api.openai.com"), "sk-live");
  EXPECT_EQ(open_ai.read(*app).api_key(), vara::SharedString("sk-live"));

  // What a new start reads into a fresh provider.
  auto fresh = app->new_entity<Provider>(Provider::with_defaults(ProviderKind::OpenAI, nullptr));
  // This entity took no part in the Save, so the key it shows next must come from the credential
  // store.
  EXPECT_TRUE(run(app->spawn([fresh](dore::AsyncApp cx) { return vantrel_ui::xkeychain::read_api_key(fresh, cx); })));
  EXPECT_EQ(fresh.read(*app).api_key(), vara::SharedString("sk-live"));

  type_key(r, "");
  save(r);
  EXPECT_EQ(outcome(r), AsyncStatus::succeeded());
  EXPECT_EQ(stored_key("https://api.openai.com"), std::nullopt);
  EXPECT_EQ(open_ai.read(*app).api_key(), std::nullopt);
  // Nothing stored is already what an empty key asks for.
  save(r);
  EXPECT_EQ(outcome(r), AsyncStatus::succeeded());
}

// The key leaves the form only for the credential store: without one the alert carries the store's
// own words, and no file of the profile holds the key, now or after a new start.
TEST_F(ProviderFormTest, WithoutASecretServiceTheAlertNamesItAndTheKeyIsStoredNowhere) {
  // An unusual text, so that the search through the files below cannot hit it by chance.
  const std::string key = "sk-unstored-5521";
  platform->set_credentials_error(std::string(kNoSecretService));
  auto r = form_of(provider(ProviderKind::OpenAI));
  type_key(r, key);
  save(r);
  auto shown = outcome(r);
  auto* error = std::get_if<AsyncStatus::Errored>(&shown.value);
  ASSERT_NE(error, nullptr);
  EXPECT_NE(error->message.view().find(kNoSecretService), std::string_view::npos) << error->message.view();
  platform->dispatcher().advance_clock(3s);
  EXPECT_EQ(status(r), AsyncStatus::ready());
  // Nor did the failing store keep it.
  platform->set_credentials_error(std::nullopt);
  EXPECT_EQ(stored_key("https://api.openai.com"), std::nullopt);

  restart();
  // Reads each regular file as raw bytes, so the key would be found in binary files as well.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes.find(key), std::string::npos) << entry.path();
  }
}

TEST_F(ProviderFormTest, ResetRestoresTheDefaultUrlInTheConfigurationAndDeletesTheKey) {
  LoopbackServer server;
  // An empty list is a valid answer and enough for the Save to succeed.
  server.reply("/api/v0/models", Reply::text(R"({"object":"list","data":[]})"));
  auto lm_studio = provider(ProviderKind::LMStudio);
  auto r = form_of(lm_studio);
  type_url(r, server.url(""));
  save(r);
  EXPECT_EQ(outcome(r), AsyncStatus::succeeded());
  EXPECT_NE(config_text().find(server.url("")), std::string::npos);
  // The reset sets the status and the URL before the click returns, so neither is waited for.
  reset(r);
  EXPECT_EQ(status(r), AsyncStatus::ready());
  EXPECT_EQ(lm_studio.read(*app).api_url(), vara::SharedString("http://localhost:1234"));
  EXPECT_EQ(r.read(*app).draft_api_url, vara::SharedString(server.url("")));  // the field keeps its text
  restart();
  EXPECT_EQ(provider(ProviderKind::LMStudio).read(*app).api_url(), vara::SharedString("http://localhost:1234"));
  ::xkeychain::init(*app);

  auto deep_seek = provider(ProviderKind::DeepSeek);
  auto k = form_of(deep_seek);
  type_key(k, "sk-ds");
  save(k);
  EXPECT_EQ(outcome(k), AsyncStatus::succeeded());
  reset(k);
  // The stored key is deleted through the dispatcher; let that finish before looking.
  platform->dispatcher().run_until_parked();
  EXPECT_EQ(stored_key("https://api.deepseek.com"), std::nullopt);
  EXPECT_EQ(deep_seek.read(*app).api_key(), std::nullopt);
  // Unlike the URL field, the key field loses its text.
  EXPECT_EQ(k.read(*app).draft_api_key, std::nullopt);
  save(k);  // the draft is gone: nothing to save
  EXPECT_EQ(status(k), AsyncStatus::ready());
}

// The URL and the key of one Save share one status: it leaves Awaiting once, when both parts ended,
// and a key the store refuses is the Save's outcome even though the URL was set.
TEST_F(ProviderFormTest, AmazonBedrocksSaveShowsOneOutcomeForItsUrlAndKey) {
  LoopbackServer region;
  platform->set_credentials_error(std::string(kNoSecretService));
  auto bedrock = provider(ProviderKind::AmazonBedrock);
  auto r = form_of(bedrock);
  std::vector<AsyncStatus> shown;
  // Held for the whole test, as dropping the subscription would end the watching. It is declared
  // after shown, which the callback uses by reference, and so goes away first.
  dore::Subscription watching = app->enter([&](dore::App& a) {
    return a.observe(r, [&](dore::Entity<ProviderFormRenderer> form, dore::App& a) {
      // Notifications that repeat the last status are dropped: Awaiting, Awaiting, Errored is
      // recorded as two entries.
      if (shown.empty() || shown.back() != form.read(a).status) shown.push_back(form.read(a).status);
    });
  });
  type_url(r, region.url(""));
  type_key(r, "ABSK-refused");
  // Typing can notify too, so entries from before the Save are dropped.
  shown.clear();
  save(r);
  ASSERT_TRUE(pump_until([&] { return status(r) != AsyncStatus::awaiting(); }));
  // Time for a second outcome, were there one.
  (void)pump_until([] { return false; }, 300ms);
  EXPECT_EQ(bedrock.read(*app).api_url(), vara::SharedString(region.url("")));
  ASSERT_EQ(shown.size(), 2u) << "Awaiting, then one outcome";
  EXPECT_EQ(shown[0], AsyncStatus::awaiting());
  auto* error = std::get_if<AsyncStatus::Errored>(&shown[1].value);
  ASSERT_NE(error, nullptr);
  EXPECT_NE(error->message.view().find(kNoSecretService), std::string_view::npos) << error->message.view();
  platform->dispatcher().advance_clock(3s);
  EXPECT_EQ(status(r), AsyncStatus::ready());
}

TEST_F(ProviderFormTest, AmazonBedrockSavesItsUrlAndKeyAsTwoPartsAndResetsBoth) {
  LoopbackServer region;  // a URL part requests no model list from it
  auto bedrock = provider(ProviderKind::AmazonBedrock);
  auto listed = app_state->read(*app).provider_vec_entity.read(*app).items;
  EXPECT_EQ(listed.size(), 15u);
  EXPECT_EQ(listed.back(), bedrock);

  auto r = form_of(bedrock);
  type_url(r, region.url(""));
  type_key(r, "ABSK-key");
  save(r);
  EXPECT_TRUE(pump_until([&] {
    return status(r) == AsyncStatus::succeeded() && bedrock.read(*app).api_key() == vara::SharedString("ABSK-key");
  }));
  EXPECT_EQ(bedrock.read(*app).api_url(), vara::SharedString(region.url("")));
  EXPECT_TRUE(region.requests().empty());
  EXPECT_NE(config_text().find("\"amazon_bedrock_api_url\""), std::string::npos);
  // The key saved with the URL is stored under the new URL, where a new start reads it.
  EXPECT_EQ(stored_key(region.url("")), "ABSK-key");
  // The default URL's entry must stay empty, or the key would have been filed before the URL
  // changed.
  EXPECT_EQ(stored_key("https://bedrock-runtime.us-east-1.amazonaws.com"), std::nullopt);

  restart();
  ::xkeychain::init(*app);
  bedrock = provider(ProviderKind::AmazonBedrock);
  EXPECT_EQ(bedrock.read(*app).api_url(), vara::SharedString(region.url("")));
  auto k = form_of(bedrock);
  type_key(k, "ABSK-two");
  save(k);
  EXPECT_EQ(outcome(k), AsyncStatus::succeeded());
  // With no URL typed, the key goes under the URL loaded at the restart and not under the default.
  EXPECT_EQ(stored_key(region.url("")), "ABSK-two");
  reset(k);
  platform->dispatcher().run_until_parked();
  EXPECT_EQ(bedrock.read(*app).api_url(), vara::SharedString("https://bedrock-runtime.us-east-1.amazonaws.com"));
  EXPECT_EQ(bedrock.read(*app).api_key(), std::nullopt);
  // A second start shows that the reset reached the configuration and not just the entity.
  restart();
  EXPECT_EQ(provider(ProviderKind::AmazonBedrock).read(*app).api_url(),
            vara::SharedString("https://bedrock-runtime.us-east-1.amazonaws.com"));
}

}  // namespace
}  // namespace vantrel_ai_chat::xsettings
